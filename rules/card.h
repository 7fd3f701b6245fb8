#pragma once

#include <array>
#include <cstdint>

// One playing card. Value 2..14 (the ace is always 14), Suit 1 spades,
// 2 hearts, 3 clubs, 4 diamonds. A card whose Suit is 0 is no card: it marks
// a deck position that the shuffle has not filled yet.
struct Card {
  std::int16_t Value = 0;
  std::int16_t Suit = 0;

  friend bool operator==(const Card&, const Card&) = default;
};

// The code of each suit's sign in the Symbol face's encoding, spades,
// hearts, clubs and diamonds, Suit 1..4 in order: the one character a suit
// label shows.
inline constexpr std::array<unsigned char, 4> kSuitSymbolCodes{170, 169, 167, 168};
