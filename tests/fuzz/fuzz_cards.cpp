// libFuzzer target: arbitrary bytes become cards, in range and out of range,
// and go to the hand evaluation, the trade-in and the hand display. Every
// input must either give a result or raise std::out_of_range; anything else
// (another exception, a sanitizer report, a wrong result) is a finding.
//
// Input: the first byte picks the operation, the second how cards are read:
// one byte per card (Value = low nibble, Suit = high nibble, so that values
// just outside 2..14 and suits outside 1..4 come up often) or four bytes per
// card (two raw 16-bit fields).

#include <QApplication>
#include <QCheckBox>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "form1.h"
#include "hand_evaluation.h"
#include "table_state.h"

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int16_t Int16() {
    const auto low = Byte();
    const auto high = Byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
  }
  Card NextCard(bool raw) {
    if (raw) {
      const std::int16_t value = Int16();
      return Card{value, Int16()};
    }
    const std::uint8_t b = Byte();
    return Card{static_cast<std::int16_t>(b & 0x0F), static_cast<std::int16_t>(b >> 4)};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool InRange(const Card& card) {
  return card.Value >= 2 && card.Value <= 14 && card.Suit >= 1 && card.Suit <= 4;
}

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "fuzz_cards: %s\n", what);
  std::abort();
}

Form1& Window() {
  static int argc = 1;
  static char name[] = "fuzz_cards";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  static Form1 form;
  return form;
}

void Evaluate(Reader& in, bool raw) {
  HandCards hand;
  bool valid = true;
  for (int k = 0; k <= 4; ++k) {
    hand[k] = in.NextCard(raw);
    valid = valid && InRange(hand[k]);
  }
  try {
    const auto category = static_cast<int>(EvaluateHand(hand));
    if (category < 0 || category > 9) Finding("category outside the ten");
  } catch (const std::out_of_range&) {
    if (valid) Finding("a hand of valid cards was rejected");
  }
}

void Trade(Reader& in, bool raw) {
  TableState table;
  for (int p = 1; p <= 52; ++p) table.Deck[p] = in.NextCard(raw);
  for (int k = 0; k <= 4; ++k) table.Hand[k] = in.NextCard(raw);
  const std::uint8_t mask = in.Byte();
  std::array<bool, 5> keep{};
  for (std::size_t k = 0; k < 5; ++k) keep[k] = (mask >> k) & 1u;
  const DeckCards deck = table.Deck;
  const HandCards before = table.Hand;
  table.TradeIn(keep);  // whatever the cards, positions 6..10 exist
  if (!(table.Deck == deck)) Finding("TradeIn changed the deck");
  for (int k = 0; k <= 4; ++k) {
    const Card& expected = keep[static_cast<std::size_t>(k)] ? before[k] : deck[k + 6];
    if (!(table.Hand[k] == expected)) Finding("TradeIn put the wrong card in a slot");
  }
}

void ShowHand(Reader& in, bool raw) {
  Form1& form = Window();
  bool valid = true;
  for (int k = 0; k <= 4; ++k) {
    form.Hand[k] = in.NextCard(raw);
    valid = valid && InRange(form.Hand[k]);
    form.cmdKeep[k]->setChecked(true);
  }
  // Trade Cards with every card kept: the display of the hand, then its
  // evaluation, both on the cards as given.
  try {
    form.cmdTrade_Click();
  } catch (const std::out_of_range&) {
    if (valid) Finding("the display rejected a hand of valid cards");
    return;
  }
  if (!valid) Finding("the display took a card out of range");
  for (int k = 0; k <= 4; ++k) {
    if (form.lblVal[k]->Caption() != form.ValueNames[form.Hand[k].Value]) {
      Finding("a rank label does not show its card");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Window();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const std::uint8_t operation = in.Byte();
  const bool raw = (in.Byte() & 1u) != 0;
  try {
    switch (operation % 3) {
      case 0:
        Evaluate(in, raw);
        break;
      case 1:
        Trade(in, raw);
        break;
      case 2:
        ShowHand(in, raw);
        break;
    }
  } catch (const std::out_of_range&) {
    // The one fault the game raises for cards it was never meant to see.
  }
  return 0;
}
