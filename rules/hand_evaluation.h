#pragma once

#include <string_view>

#include "table_state.h"

// The ten hands of five-card poker, best first.
enum class HandCategory {
  RoyalFlush,
  StraightFlush,
  FourOfAKind,
  FullHouse,
  Flush,
  Straight,
  ThreeOfAKind,
  TwoPair,
  OnePair,
  NoHand,
};

// Classifies five different cards (Value 2..14, Suit 1..4). The result
// depends only on which cards the hand holds, not on their slots. Reads
// nothing but its argument.
HandCategory EvaluateHand(const HandCards& hand);

// The status-line message for a category.
std::string_view HandMessage(HandCategory category);
