#pragma once

#include <cstdint>

// One playing card. Value 2..14 (the ace is always 14), Suit 1 spades,
// 2 hearts, 3 clubs, 4 diamonds. A card whose Suit is 0 is no card: it marks
// a deck position that the shuffle has not filled yet.
struct Card {
  std::int16_t Value = 0;
  std::int16_t Suit = 0;

  friend bool operator==(const Card&, const Card&) = default;
};
