#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

// The game's counters and card fields are 16-bit signed integers whose
// arithmetic reports overflow instead of wrapping. These conversions are the
// one place where a wider intermediate result is brought back to 16 bits.

[[noreturn]] void ThrowInt16Overflow(double value);

template <std::integral I>
std::int16_t ToInt16(I value) {
  if (!std::in_range<std::int16_t>(value)) [[unlikely]] {
    ThrowInt16Overflow(static_cast<double>(value));
  }
  return static_cast<std::int16_t>(value);
}

// For results formed in floating point that are already whole numbers, such
// as floor(x) + 1. NaN fails the range test too.
inline std::int16_t ToInt16(double value) {
  if (!(value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max())) [[unlikely]] {
    ThrowInt16Overflow(value);
  }
  return static_cast<std::int16_t>(value);
}

inline std::int16_t AddInt16(std::int16_t a, std::int16_t b) {
  return ToInt16(static_cast<int>(a) + static_cast<int>(b));
}
