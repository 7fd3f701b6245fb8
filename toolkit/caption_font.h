#pragma once

#include <QFont>
#include <QStyle>
#include <functional>

class QStyleOptionButton;

// The font a control draws its caption in: the font it is given (the
// toolkit's default unless the control has its own), reduced in size only as
// far as needed for fits(font) to hold. A desktop may set a default font
// larger than the fixed layout was drawn up for; the caption is then drawn
// smaller rather than cut off. Should nothing fit, the smallest size tried is
// returned.
QFont CaptionFont(const QFont& font, const std::function<bool(const QFont&)>& fits);

// The caption font of a push button or a check box, told apart by contents,
// set up as in option: the caption must fit the room the style leaves for it
// (bevel, indicator, margins and focus frame) inside the control's size.
QFont ButtonCaptionFont(const QWidget& button, const QStyleOptionButton& option,
                        QStyle::ContentsType contents);

// Paints a push button or a check box, told apart by element, as the style
// does, but with its caption in the given font. Drawing in it rather than
// setting it as the control's font keeps the control following the desktop's
// default font when that changes.
void PaintButton(QWidget& button, QStyleOptionButton option, QStyle::ControlElement element,
                 const QFont& caption);
