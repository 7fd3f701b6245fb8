#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "common_dialog.h"
#include "table_state.h"

// The hidden feature: clicking the suit signs of a spade, a heart, a club and
// a diamond, in that order, lets the player pick a colour for each suit.

// Moves the sequence on for a click on a card of the given suit: EggStep
// counts the suits matched so far. A click on any suit but the awaited one is
// ignored; it does not start the sequence over. Returns true when the click
// completes the sequence, which leaves EggStep at 0.
bool AdvanceSuitSequence(std::int16_t& EggStep, std::int16_t clickedSuit);

// What a run of the colour chooser works through besides the game state.
struct EggControls {
  CommonDialog& cD;
  // A modal message box with a text, a title and one OK button.
  std::function<void(const QString& prompt, const QString& title)> msgBox;
  // Shows the hand in the current suit colours.
  std::function<void()> deal;
};

// One run: for spades, hearts, clubs and diamonds in turn, a message box, then
// the colour dialog opened at the suit's base colour, the confirmed colour
// (or the base colour after a cancel) stored in SuitColors, and a redraw.
void ChooseSuitColors(TableState& state, const EggControls& controls);
