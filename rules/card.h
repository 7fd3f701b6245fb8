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

// Card n, 0..51, in the order the shuffle places them: 2 of spades, 2 of
// hearts, 2 of clubs, 2 of diamonds, 3 of spades, ..., ace of diamonds.
constexpr Card CardInOrder(int n) {
  return Card{static_cast<std::int16_t>(n / 4 + 2), static_cast<std::int16_t>(n % 4 + 1)};
}
