#pragma once

#include <QFont>
#include <QSize>
#include <functional>

// Captions are drawn in the toolkit's default font wherever their text fits
// the room the control's style gives it, and made smaller only as far as the
// text must: a desktop may set a default font larger than the fixed layout
// was drawn up for, and the caption is then drawn smaller rather than cut
// off.

// The sizes a font is stepped through, from its own size downwards: quarter
// points, fine enough that no step loses more than a fraction of a pixel in
// height; a font given in pixels steps a pixel at a time.
QFont FontStepsDown(const QFont& font, int steps);
// How many steps down from its own size a font reaches fraction of it: the
// smallest size of its steps that is still at least that fraction.
int StepsToFraction(const QFont& font, double fraction);

// How much of its room a caption fills: the largest of its lengths, each
// over the room's in that direction, so that it fits where this is at most
// 1 (and more than 1 where it does not, however little it overflows). What
// a caption needs of its room is measured by a TextMeasure (text_measure.h).
double Filling(const QSize& needed, const QSize& room);

// The largest size on font's steps, from its own size down to the smallest
// it has (1 point or 1 pixel), at which filling is at most 1; the smallest
// where there is none. A caption's lengths grow about in proportion to its
// size, so the size it fits at is worked out from how much it fills at the
// font's own size, and only the steps beside that one are measured: the
// one found fits, and the step above it does not, nor any step above it
// within unevenness (in points, or pixels for a font sized in pixels). A
// caption's advance and line height grow with every step, if not strictly;
// its ink's height, its outlines snapped to whole pixels, may shrink over a
// step and grow again within about two pixels. Steps that Qt opens at the
// same whole number of pixels are measured once: filling may depend on the
// font only through what Qt measures in it.
// A font larger than kLargestFittedPixels (at the primary screen's logical
// dots per inch) is fitted from the largest of its steps that is not: Qt's
// font engine does not draw larger glyphs in proportion, and the search
// costs the same at any size.
QFont FitFont(const QFont& font, const std::function<double(const QFont&)>& filling,
              double unevenness = 0);
// The largest size a caption is fitted at, in device-independent pixels.
// No caption's room in a window is that high on any screen (the tallest are
// 8640 pixels high, and a caption takes a fraction of the table), and Qt's
// font engine stops growing glyphs in proportion well above it: from some
// ten thousand pixels on (where a face's ascent in its own units times the
// size in pixels passes 2^25) it measures lines of negative height, and
// above 65535 pixels it draws every glyph as a box of 32, at every size
// alike.
inline constexpr double kLargestFittedPixels = 4096;
// How far a caption's ink height may grow unevenly with its size.
inline constexpr double kInkUnevenness = 2;
