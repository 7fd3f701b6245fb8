#pragma once

#include <QPainterPath>
#include <QRect>
#include <QString>

class QPainter;

// The four suit signs drawn as outlines of their own, for a table where no
// installed face has them.

// Each suit's outline in a unit square, y growing downwards.
QPainterPath SpadeOutline();
QPainterPath HeartOutline();
QPainterPath ClubOutline();
QPainterPath DiamondOutline();

// The outline of a suit sign, given by its Symbol code or its Unicode
// character (see suit_table.h); an empty path for any other character.
QPainterPath SuitSignPath(QChar sign);

// Draws each suit sign of text as a solid shape in the painter's pen colour,
// centred in rect; any other character as text.
void DrawSuitSigns(QPainter& painter, const QRect& rect, const QString& text);

// Where DrawSuitSigns puts the signs of a text of count characters in rect.
QRectF SuitSignsArea(const QRect& rect, qsizetype count);
