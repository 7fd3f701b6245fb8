#pragma once

#include <cstdint>

// The random number generator the shuffle draws from: Reseed from the clock,
// then NextRandom, the next value uniform in [0, 1) and never 1.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Reseed() = 0;
  virtual float NextRandom() = 0;
};

// The game's generator, reseeded from the system clock.
//
// The shuffle reseeds before every single draw, so a plain "seed from the
// clock" would restart the identical sequence whenever the clock has not
// moved since the last draw, and redraw the same taken position until it
// does. Each reseed therefore mixes the clock reading with a key drawn once
// per generator and with a count of reseeds, which gives a fresh sequence on
// every reseed whatever the clock's resolution.
class ClockRandomSource final : public RandomSource {
 public:
  using Clock = std::uint64_t (*)();

  // The clock is a seam for tests; the game uses ReadClock.
  explicit ClockRandomSource(Clock clock = &ReadClock);

  void Reseed() override;
  float NextRandom() override;

  // Nanoseconds from a monotonic clock. It is read before every draw, so it
  // is the cheapest clock the system offers; its coarse resolution is made
  // up for by the mixing above.
  static std::uint64_t ReadClock();

 private:
  Clock clock_;
  std::uint64_t key_;
  std::uint64_t reseeds_ = 0;
  std::uint64_t state_ = 0;
};
