#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "card.h"
#include "indexed_array.h"
#include "random_source.h"

using DeckCards = IndexedArray<Card, 1, 52>;
using HandCards = IndexedArray<Card, 0, 4>;

// Everything the game keeps: the deck, the hand, the display tables, the two
// base colours and the suit-click counter, and the operations that move
// cards. A default-constructed state is the one of a window just created:
// empty cards, empty tables, every number 0.
//
// Colours are 32-bit values with red in the lowest byte, then green, then
// blue: 0 is black and 255 pure red.
class TableState {
 public:
  // Draws from a clock-seeded generator of its own.
  TableState();
  // Draws from the given source, which must outlive this state.
  explicit TableState(RandomSource& random);
  virtual ~TableState();

  TableState(const TableState&) = delete;
  TableState& operator=(const TableState&) = delete;

  // Sets the base colours, SuitColors, ValueNames and SuitSymbols to their
  // start-up contents. Deck, Hand and EggStep are left alone.
  void FillTables();

  // Lays out a new random order of all 52 cards in Deck and copies positions
  // 1..5 into Hand slots 0..4.
  void Shuffle();

  // Every slot k whose flag is false takes a copy of Deck(k + 6); kept slots
  // stay as they are. Deck is only read.
  void TradeIn(const std::array<bool, 5>& keep);

  DeckCards Deck;
  HandCards Hand;
  IndexedArray<std::string, 2, 14> ValueNames;
  IndexedArray<std::string, 1, 4> SuitSymbols;
  IndexedArray<std::uint32_t, 1, 4> SuitColors{};
  std::uint32_t ColorBlack = 0;
  std::uint32_t ColorRed = 0;
  std::int16_t EggStep = 0;

 protected:
  // The given source, or a clock-seeded generator of its own for nullptr.
  explicit TableState(RandomSource* random);

 private:
  std::int16_t DrawPosition();

  std::unique_ptr<RandomSource> ownRandom_;
  RandomSource* random_;
};
