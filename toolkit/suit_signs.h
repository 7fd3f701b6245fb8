#pragma once

#include <QPainterPath>
#include <QRect>
#include <QString>

class QPainter;

// The four suit signs drawn as outlines of their own, for a table where no
// installed face has them.

// The outline of the Unicode suit sign (U+2660 spade, U+2665 heart, U+2663
// club, U+2666 diamond) in a unit square, y growing downwards; an empty path
// for any other character.
QPainterPath SuitSignPath(QChar sign);

// Draws each suit sign of text as a solid shape in the painter's pen colour,
// centred in rect; any other character as text.
void DrawSuitSigns(QPainter& painter, const QRect& rect, const QString& text);

// Where DrawSuitSigns puts the signs of a text of count characters in rect.
QRectF SuitSignsArea(const QRect& rect, qsizetype count);
