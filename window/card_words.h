#pragma once

#include <QString>

#include "card.h"

class QAbstractButton;
class QLabel;

// The cards in words for a screen reader. The card labels' captions are
// character codes drawn in special faces (a spade is code 170, which a
// reader takes for the Latin-1 sign of that code), so the controls of each
// card column get accessible names from the card itself; the captions stay.

// The card in words, as "eight of spades" or "ace of hearts". Value and Suit
// are checked against their ranges like every table index.
QString CardInWords(const Card& card);

// Names the three controls of a card column after the card it shows: both
// labels by the card ("eight of spades"), since the two overlap and either
// may be the one a reader lands on, and the Keep box by its caption and the
// card ("Keep, eight of spades").
void NameCardColumn(QLabel* rank, QLabel* suit, QAbstractButton* keep, const Card& card);
