/*
 * Matches suit clicks against a fixed order and runs the colour chooser; the two functions share
 * only the step counter, and neither calls the other.
 */
#include "easter_egg.h"

#include <array>

bool AdvanceSuitSequence(std::int16_t& EggStep, std::int16_t clickedSuit) {
  // The suit each step waits for: spade, heart, club, diamond.
  static constexpr std::array<std::int16_t, 4> kAwaitedSuit{1, 2, 3, 4};

  // EggStep must stay within 0 to 3: at() throws on anything else, a negative step included, as
  // the cast makes it huge.
  if (clickedSuit != kAwaitedSuit.at(static_cast<std::size_t>(EggStep))) return false;
  if (EggStep < 3) {
    ++EggStep;
    return false;
  }
  EggStep = 0;
  return true;
}

void ChooseSuitColors(TableState& state, const EggControls& controls) {
  struct SuitPick {
    std::int16_t suit;
    std::uint32_t initialColor;
    const char* message;
  };
  const std::array<SuitPick, 4> picks{{
      {1, state.ColorBlack, "Choose Color for Spades..."},
      {2, state.ColorRed, "Choose Color for Hearts..."},
      {3, state.ColorBlack, "Choose Color for Clubs..."},
      {4, state.ColorRed, "Choose Color for Diamonds..."},
  }};

  state.EggStep = 0;
  controls.cD.Flags = CommonDialog::kRgbInit;
  for (const SuitPick& pick : picks) {
    // Set again for each suit, since the dialog object still holds the previous suit's colour.
    controls.cD.Color = pick.initialColor;
    controls.msgBox(QString::fromLatin1(pick.message), QStringLiteral("Easter Egg"));
    controls.cD.ShowColor();
    // Indexed by suit number, so entries 1 to 4 are written.
    state.SuitColors[pick.suit] = controls.cD.Color;
    controls.deal();
  }
}
