#pragma once

// A second hand classifier, written the usual way (a histogram of ranks and a
// bitmask of present ranks), sharing no code with the game's.

#include <algorithm>
#include <array>
#include <functional>

#include "hand_evaluation.h"

inline HandCategory ReferenceCategory(const HandCards& hand) {
  std::array<int, 15> ranks{};
  unsigned present = 0;
  bool flush = true;
  for (const Card& card : hand) {
    ++ranks.at(static_cast<std::size_t>(card.Value));
    present |= 1u << card.Value;
    flush = flush && card.Suit == hand[0].Suit;
  }
  std::sort(ranks.begin(), ranks.end(), std::greater<>());
  const auto& counts = ranks;  // largest first

  const unsigned wheel = (1u << 14) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5);
  bool straight = present == wheel;
  for (int low = 2; low <= 10; ++low) straight = straight || present == (0x1Fu << low);
  const bool royal = present == (0x1Fu << 10);

  if (straight && flush) return royal ? HandCategory::RoyalFlush : HandCategory::StraightFlush;
  if (counts[0] == 4) return HandCategory::FourOfAKind;
  if (counts[0] == 3 && counts[1] == 2) return HandCategory::FullHouse;
  if (flush) return HandCategory::Flush;
  if (straight) return HandCategory::Straight;
  if (counts[0] == 3) return HandCategory::ThreeOfAKind;
  if (counts[0] == 2 && counts[1] == 2) return HandCategory::TwoPair;
  if (counts[0] == 2) return HandCategory::OnePair;
  return HandCategory::NoHand;
}
