// The hidden feature: clicking the suit signs of a spade, a heart, a club and
// a diamond, in that order, lets the player pick a colour for each suit.

#include <array>

#include "form1.h"
#include "message_box.h"

void Form1::lblSuit_Click(std::int16_t Index) {
  // The suit each step waits for: spade, heart, club, diamond. A click on any
  // other suit is ignored; it does not start the sequence over.
  static constexpr std::array<std::int16_t, 4> kAwaitedSuit{1, 2, 3, 4};

  const std::int16_t clickedSuit = Hand[Index].Suit;
  if (clickedSuit != kAwaitedSuit.at(static_cast<std::size_t>(EggStep))) return;
  if (EggStep < 3) {
    ++EggStep;
    return;
  }
  EggStep = 0;
  EasterEgg();
}

void Form1::EasterEgg() {
  struct SuitPick {
    std::int16_t suit;
    std::uint32_t initialColor;
    const char* message;
  };
  const std::array<SuitPick, 4> picks{{
      {1, ColorBlack, "Choose Color for Spades..."},
      {2, ColorRed, "Choose Color for Hearts..."},
      {3, ColorBlack, "Choose Color for Clubs..."},
      {4, ColorRed, "Choose Color for Diamonds..."},
  }};

  EggStep = 0;
  cD.Flags = CommonDialog::kRgbInit;
  for (const SuitPick& pick : picks) {
    cD.Color = pick.initialColor;
    MsgBox(this, QString::fromLatin1(pick.message), QStringLiteral("Easter Egg"));
    cD.ShowColor();
    SuitColors[pick.suit] = cD.Color;
    Deal();
  }
}
