#pragma once

#include <random>

#include "random_source.h"

// A repeatable generator for tests that must replay a run from its seed:
// the same seed gives the same shuffles. Reseeding does not touch the clock.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(unsigned seed) : engine_(seed) {}
  void Reseed() override {}
  // The top 24 bits, so that the value is exact and always below 1 (a
  // float uniform_real_distribution can round up to 1).
  float NextRandom() override { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }

 private:
  std::mt19937 engine_;
};
