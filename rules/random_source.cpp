#include "random_source.h"

#include <time.h>
#include <chrono>
#include <random>

namespace {

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

// SplitMix64's finaliser: a bijective mix in which every input bit affects
// every output bit.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t FreshKey() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

ClockRandomSource::ClockRandomSource(Clock clock) : clock_(clock), key_(FreshKey()) {}

std::uint64_t ClockRandomSource::ReadClock() {
#ifdef CLOCK_MONOTONIC_COARSE
  // A few nanoseconds where std::chrono::steady_clock costs tens.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000ULL +
         static_cast<std::uint64_t>(now.tv_nsec);
#else
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

void ClockRandomSource::Reseed() {
  ++reseeds_;
  state_ = Mix(clock_() ^ key_) + Mix(reseeds_ * kGolden + key_);
}

float ClockRandomSource::NextRandom() {
  state_ += kGolden;
  // The top 24 bits make a float with every value k / 2^24 exactly
  // representable, so the result is below 1 by construction.
  return static_cast<float>(Mix(state_) >> 40) * 0x1p-24f;
}
