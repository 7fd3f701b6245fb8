#pragma once

#include <QChar>
#include <QPainterPath>
#include <array>
#include <cstdint>

// The four suit signs as the table draws them, in Suit order (spades,
// hearts, clubs, diamonds): the code a suit label's caption holds, which a
// Symbol-encoded face draws as the sign; the Unicode sign that stands for it
// in other faces; and the outline drawn where no installed face has it, in a
// unit square, y growing downwards.
struct SuitSign {
  std::int16_t suit;
  unsigned char code;
  char16_t unicode;
  QPainterPath (*outline)();
};

const std::array<SuitSign, 4>& SuitSigns();

// The sign whose Symbol code or Unicode character c is; nullptr for any
// other character.
const SuitSign* FindSuitSign(QChar c);
