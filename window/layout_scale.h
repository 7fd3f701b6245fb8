#pragma once

#include "twips.h"

class QFont;
class QStyle;

// The scale the window is laid out at for a desktop's default font and
// style: the smallest, in sixteenths from 1, at which every caption of the
// window (the frame's, the two buttons', the Keep boxes' and each text the status line
// shows) fits its control at no less than kSmallestCaption of the font's
// size. Desktops with the text sizes the layout was drawn up for get 1, the
// designed pixels.
inline constexpr double kSmallestCaption = 0.85;
LayoutScale ChooseLayoutScale(const QStyle& style, const QFont& font);
// The font at the smallest size a caption may be drawn at: kSmallestCaption
// of font's, on its steps (FontStepsDown).
QFont SmallestCaptionFont(const QFont& font);

// Whether every caption of the window fits its control in font, in the
// layout at scale: the test ChooseLayoutScale makes at each scale it tries.
bool CaptionsFit(const QStyle& style, const QFont& font, const LayoutScale& scale);
// How much of its control the caption that fills its control most fills
// (Filling) where every caption fits; where one does not, how much the
// first that does not fills, as CaptionsFit stops there: more than 1.
double CaptionsFilling(const QStyle& style, const QFont& font, const LayoutScale& scale);
