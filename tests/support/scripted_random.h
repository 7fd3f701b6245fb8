#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "random_source.h"

// A random source that plays back a fixed list of values and writes down the
// order of the calls made on it: "R" for Reseed, "N" for NextRandom.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}

  void Reseed() override { calls += 'R'; }
  float NextRandom() override {
    calls += 'N';
    if (next_ == values_.size()) throw std::logic_error("script ran out of values");
    return values_[next_++];
  }

  std::string calls;

 private:
  std::vector<float> values_;
  std::size_t next_ = 0;
};
