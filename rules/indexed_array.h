#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <utility>

// Raises std::out_of_range naming the bad index and the valid range. Kept out
// of line so that the string building stays off the callers' hot paths.
[[noreturn]] void ThrowIndexOutOfRange(long long index, int first, int last);

// A fixed-size array indexed by its natural key First..Last (deck positions
// 1..52, hand slots 0..4, ranks 2..14, suits 1..4). Every access is checked;
// an index outside the range is a program fault and is never wrapped or
// clamped.
template <typename T, int First, int Last>
class IndexedArray {
  static_assert(First <= Last);

 public:
  static constexpr std::size_t kSize = static_cast<std::size_t>(Last - First + 1);

  // Any integer type is accepted and compared as it is, so that a wide index
  // cannot wrap into range by being narrowed first.
  template <std::integral I>
  T& operator[](I index) {
    return items_[Offset(index)];
  }
  template <std::integral I>
  const T& operator[](I index) const {
    return items_[Offset(index)];
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  friend bool operator==(const IndexedArray&, const IndexedArray&) = default;

 private:
  template <std::integral I>
  static std::size_t Offset(I index) {
    if (std::cmp_less(index, First) || std::cmp_greater(index, Last)) [[unlikely]] {
      ThrowIndexOutOfRange(static_cast<long long>(index), First, Last);
    }
    return static_cast<std::size_t>(static_cast<int>(index) - First);
  }

  std::array<T, kSize> items_{};
};
