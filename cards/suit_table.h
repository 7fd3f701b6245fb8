#pragma once

#include <QChar>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <array>

class QPainter;

// The four suit signs as the table draws them, in Suit order (spades,
// hearts, clubs, diamonds): the code a suit label's caption holds, which a
// Symbol-encoded face draws as the sign; the Unicode sign that stands for it
// in other faces; and the outline drawn where no installed face has it, in a
// unit square, y growing downwards.
struct SuitSign {
  unsigned char code;
  char16_t unicode;
  QPainterPath (*outline)();
};

const std::array<SuitSign, 4>& SuitSigns();

// The sign whose Symbol code or Unicode character c is; nullptr for any
// other character.
const SuitSign* FindSuitSign(QChar c);

// The outline of a suit sign, given by its Symbol code or its Unicode
// character (see SuitSigns); an empty path for any other character.
QPainterPath SuitSignPath(QChar sign);

// Draws each suit sign of text as a solid shape in the painter's pen colour,
// centred in rect; any other character as text.
void DrawSuitSigns(QPainter& painter, const QRect& rect, const QString& text);

// Where DrawSuitSigns puts the signs of a text of count characters in rect.
QRectF SuitSignsArea(const QRect& rect, qsizetype count);
