#pragma once

#include <QString>
#include <cstdint>

#include "card.h"
#include "table_state.h"

class QAbstractButton;
class QLabel;

// The cards in words for a screen reader. The card labels' captions are
// character codes drawn in special faces (a spade is code 170, which a
// reader takes for the Latin-1 sign of that code), so the controls of each
// card column get accessible names from the card itself; the captions stay.

// The card in words, as "eight of spades" or "ace of hearts". Value and Suit
// are checked against their ranges like every table index.
QString CardInWords(const Card& card);

// The suit in words, as "spades"; checked against its range.
QString SuitInWords(std::int16_t suit);

// The hand in words, in column order: "eight of spades, eight of hearts,
// king of clubs, ten of diamonds, five of spades".
QString HandInWords(const HandCards& hand);

// Names the three controls of a card column after the card it shows, so
// that walking them reads the card once: the Keep box, where the keyboard
// meets the card, by its caption and the card ("Keep, eight of spades"), the
// rank label by the card, and the suit label, a sign to press, by its suit
// alone ("spades").
void NameCardColumn(QLabel* rank, QLabel* suit, QAbstractButton* keep, const Card& card);
