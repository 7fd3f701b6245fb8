#pragma once

#include <QColor>
#include <functional>

#include "contrast.h"

class QPainter;
class QWidget;

// A card's rank or sign drawn in its suit's colour on the white card face.
// The player may pick any colour for a suit, the face's own white or one
// near it too; ink in such a colour vanishes into the face, and with it
// the suit signs the hidden sequence is run again from. Where the ink
// stands out from the face by less than kReadableContrast, it is drawn with
// an outline two pixels wide all round, in whichever of the colours around the
// card (the window's text and its background) stands out more against the
// face: the text's under a light scheme, the background's under a dark one.
inline constexpr double kReadableContrast = 1.5;

// Draws a card label's ink through draw, on painter (begun on label), with
// an outline where the label's colour would not stand out from the face.
// draw is given a painter with the label's font and colour as its pen.
void DrawCardInk(QPainter& painter, const QWidget& label,
                 const std::function<void(QPainter&)>& draw);
