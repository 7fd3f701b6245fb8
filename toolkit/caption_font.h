#pragma once

#include <QFont>
#include <functional>

// The font a control draws its caption in: the font it is given (the
// toolkit's default unless the control has its own), reduced in size only as
// far as needed for fits(font) to hold. A desktop may set a default font
// larger than the fixed layout was drawn up for; the caption is then drawn
// smaller rather than cut off. Should nothing fit, the smallest size tried is
// returned.
QFont CaptionFont(const QFont& font, const std::function<bool(const QFont&)>& fits);
