#include "hand_evaluation.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "checked_int16.h"

// Fully unrolled, the constant-bounded loops below let the compiler prove every
// index check and every 16-bit addition safe and drop them; -O2 alone keeps
// the loops, and with them the checks.
#define ZELMAR_UNROLL _Pragma("GCC unroll 5")

namespace {

// Raises the index fault for the first Value outside the ranks 2..14.
[[noreturn]] void ThrowValueOutOfRange(const HandCards& hand) {
  for (const Card& card : hand) {
    if (card.Value < 2 || card.Value > 14) ThrowIndexOutOfRange(card.Value, 2, 14);
  }
  std::abort();  // not reached: the caller found such a Value
}

// Bit n, looked up rather than shifted into place: a shift by a variable
// count is several micro-operations on common processors, a load from a
// small table one.
constexpr std::array<std::uint32_t, 16> kBit = [] {
  std::array<std::uint32_t, 16> bits{};
  for (std::size_t n = 0; n < bits.size(); ++n) bits[n] = 1u << n;
  return bits;
}();

// Whether flags 1 to 4 are all set, without a branch on any of them.
template <typename Flags>
bool AllOfOneToFour(const Flags& flags) {
  bool all = true;
  ZELMAR_UNROLL
  for (int i = 1; i <= 4; ++i) all &= flags[i];
  return all;
}

}  // namespace

// The steps below keep their order and their working names, but each
// "search the slots" is a look-up in two summaries of the hand built in one
// pass: the set of values it holds (one bit per Value) and how many slots
// hold each Value. The categories of random hands are unpredictable, so the
// work is done without data-dependent branches wherever the result is the
// same either way.
HandCategory EvaluateHand(const HandCards& hand) {
  IndexedArray<bool, 0, 4> SameSuit{};
  IndexedArray<bool, 1, 4> RunFound{};
  IndexedArray<std::int16_t, 0, 4> ValueCount{};

  // Every Value is validated before it indexes the summaries; one branch for
  // all five keeps the common path short.
  bool valuesInRange = true;
  ZELMAR_UNROLL
  for (int slot = 0; slot <= 4; ++slot) {
    valuesInRange &= static_cast<unsigned>(hand[slot].Value - 2) <= 12u;
  }
  if (!valuesInRange) [[unlikely]]
    ThrowValueOutOfRange(hand);

  std::uint32_t presentValues = 0;
  std::array<std::uint8_t, 16> slotsWithValue{};
  ZELMAR_UNROLL
  for (int slot = 0; slot <= 4; ++slot) {
    const auto value = static_cast<std::size_t>(hand[slot].Value);
    presentValues |= kBit[value];
    ++slotsWithValue[value];
  }

  // 1. Flush: every slot has the suit of slot 0.
  const std::int16_t FirstSuit = hand[0].Suit;
  ZELMAR_UNROLL
  for (int i = 1; i <= 4; ++i) SameSuit[i] = hand[i].Suit == FirstSuit;
  const bool IsFlush = AllOfOneToFour(SameSuit);

  // 2. and 3. Lowest and highest value: the lowest and highest bit of the set.
  const auto LowValue = static_cast<std::int16_t>(std::countr_zero(presentValues));
  const auto HighValue = static_cast<std::int16_t>(std::bit_width(presentValues) - 1);

  // 4. Straight with the ace high: LowValue + 1 .. LowValue + 4 all present.
  const std::uint32_t fromLowValue = presentValues >> LowValue;
  ZELMAR_UNROLL
  for (int k = 1; k <= 4; ++k) RunFound[k] = (fromLowValue >> k) & 1u;
  bool IsStraight = AllOfOneToFour(RunFound);

  // 5. Straight with the ace low: an ace and 2, 3, 4, 5. The ace never links
  // K to 2, so K, A, 2, 3, 4 is no straight.
  if (!IsStraight && HighValue == 14) {
    ZELMAR_UNROLL
    for (int k = 1; k <= 4; ++k) RunFound[k] = (presentValues >> (k + 1)) & 1u;
    IsStraight = AllOfOneToFour(RunFound);
  }

  // 6. Multiplicities: how many slots, itself included, share each slot's value.
  ZELMAR_UNROLL
  for (int i = 0; i <= 4; ++i) {
    ValueCount[i] = slotsWithValue[static_cast<std::size_t>(hand[i].Value)];
  }

  // 7. to 10. "Some ValueCount is n" is read off the set of counts that occur.
  std::uint32_t countsSeen = 0;
  std::int16_t PairSlots = 0;
  ZELMAR_UNROLL
  for (int i = 0; i <= 4; ++i) {
    countsSeen |= kBit[static_cast<std::size_t>(ValueCount[i])];
    PairSlots = AddInt16(PairSlots, ValueCount[i] == 2);
  }
  const bool HasFour = (countsSeen >> 4) & 1u;
  const bool HasThree = (countsSeen >> 3) & 1u;
  const bool HasPair = (countsSeen >> 2) & 1u;
  const bool IsTwoPair = PairSlots == 4;

  // 11. Decision: the first rule that holds.
  if (IsStraight && IsFlush && LowValue == 10 && HighValue == 14) return HandCategory::RoyalFlush;
  if (IsStraight && IsFlush) return HandCategory::StraightFlush;
  if (HasFour) return HandCategory::FourOfAKind;
  if (HasThree && HasPair) return HandCategory::FullHouse;
  if (IsFlush) return HandCategory::Flush;
  if (IsStraight) return HandCategory::Straight;
  if (HasThree) return HandCategory::ThreeOfAKind;
  if (IsTwoPair) return HandCategory::TwoPair;
  if (HasPair) return HandCategory::OnePair;
  return HandCategory::NoHand;
}

std::string_view HandMessage(HandCategory category) {
  switch (category) {
    case HandCategory::RoyalFlush:
      return "Royal Flush!! Easter Egg: Click a Spade, Heart, Club, and a Diamond in Sequence!";
    case HandCategory::StraightFlush:
      return "Straight Flush!";
    case HandCategory::FourOfAKind:
      return "Four of a Kind!";
    case HandCategory::FullHouse:
      return "Full House!";
    case HandCategory::Flush:
      return "Flush!";
    case HandCategory::Straight:
      return "Straight!";
    case HandCategory::ThreeOfAKind:
      return "Three of a Kind!";
    case HandCategory::TwoPair:
      return "Two Pair!";
    case HandCategory::OnePair:
      return "Pair";
    case HandCategory::NoHand:
      return "No Hand";
  }
  // Only a value cast from outside the enumeration gets here.
  ThrowIndexOutOfRange(static_cast<long long>(category), 0, 9);
}
