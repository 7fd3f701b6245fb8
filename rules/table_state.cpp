#include "table_state.h"

#include <cmath>

#include "checked_int16.h"
#include "text_conversion.h"

TableState::TableState() : TableState(nullptr) {}

TableState::TableState(RandomSource& random) : TableState(&random) {}

TableState::TableState(RandomSource* random)
    : ownRandom_(random == nullptr ? std::make_unique<ClockRandomSource>() : nullptr),
      random_(random == nullptr ? ownRandom_.get() : random) {}

TableState::~TableState() = default;

void TableState::FillTables() {
  ColorBlack = 0;
  ColorRed = 255;

  SuitColors[1] = ColorBlack;
  SuitColors[2] = ColorRed;
  SuitColors[3] = ColorBlack;
  SuitColors[4] = ColorRed;

  for (std::int16_t v = 2; v <= 10; ++v) ValueNames[v] = DecimalText(v);
  ValueNames[11] = "J";
  ValueNames[12] = "Q";
  ValueNames[13] = "K";
  ValueNames[14] = "A";

  for (std::int16_t s = 1; s <= 4; ++s) {
    SuitSymbols[s] = CharFromCode(kSuitSymbolCodes.at(static_cast<std::size_t>(s - 1)));
  }
}

std::int16_t TableState::DrawPosition() {
  random_->Reseed();
  return ToInt16(std::floor(random_->NextRandom() * 52.0) + 1.0);
}

void TableState::Shuffle() {
  for (std::int16_t p = 1; p <= 52; ++p) Deck[p] = Card{};

  // Each card goes to a position drawn uniformly among all 52, redrawn until
  // it is free. There is deliberately no cap on the redraws: with a working
  // generator the last card needs about 52 of them on average.
  for (std::int16_t v = 2; v <= 14; ++v) {
    for (std::int16_t s = 1; s <= 4; ++s) {
      std::int16_t p = DrawPosition();
      while (Deck[p].Suit != 0) p = DrawPosition();
      Deck[p] = Card{v, s};
    }
  }

  for (std::int16_t k = 0; k <= 4; ++k) Hand[k] = Deck[k + 1];
}

void TableState::TradeIn(const std::array<bool, 5>& keep) {
  // Each slot has its own replacement position: a kept slot's position is
  // simply not dealt, later slots do not move up to take it.
  for (std::int16_t k = 0; k <= 4; ++k) {
    if (!keep[static_cast<std::size_t>(k)]) Hand[k] = Deck[k + 6];
  }
}
