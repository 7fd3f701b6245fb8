#pragma once

// Cards written as text in test tables: "TS" is the ten of spades, "AD" the
// ace of diamonds. Ranks 23456789TJQKA, suits S H C D.

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "card.h"
#include "table_state.h"

// Card n, 0..51, in the order the shuffle places them: 2 of spades, 2 of
// hearts, 2 of clubs, 2 of diamonds, 3 of spades, ..., ace of diamonds.
constexpr Card CardInOrder(int n) {
  return Card{static_cast<std::int16_t>(n / 4 + 2), static_cast<std::int16_t>(n % 4 + 1)};
}

inline Card CardFromText(std::string_view text) {
  static constexpr std::string_view kRanks = "23456789TJQKA";
  static constexpr std::string_view kSuits = "SHCD";
  const auto rank = text.size() == 2 ? kRanks.find(text[0]) : std::string_view::npos;
  const auto suit = text.size() == 2 ? kSuits.find(text[1]) : std::string_view::npos;
  if (rank == std::string_view::npos || suit == std::string_view::npos) {
    throw std::invalid_argument("not a card: " + std::string(text));
  }
  return Card{static_cast<std::int16_t>(rank + 2), static_cast<std::int16_t>(suit + 1)};
}

// Five cards separated by blanks, in slot order 0..4.
inline HandCards HandFromText(std::string_view text) {
  std::istringstream words{std::string(text)};
  HandCards hand;
  std::string word;
  int slot = 0;
  while (words >> word) hand[slot++] = CardFromText(word);
  if (slot != 5) throw std::invalid_argument("not five cards: " + std::string(text));
  return hand;
}
