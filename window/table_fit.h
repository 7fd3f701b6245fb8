#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <stdexcept>

#include "twips.h"

class QFont;
class QStyle;

// A desktop the table cannot be drawn on: no font to draw text in, a scale
// factor that is no scale or below 1, a screen with no room for the table,
// or captions that would come out too small to read. what() says which, in one line,
// naming the settings that make the desktop's text too small or too large.
class UnusableDesktop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The table as it opens on a screen: laid out at the scale the desktop's
// font and style ask for (ChooseLayoutScale) where the screen holds that,
// and otherwise at the largest sixteenth the screen holds, its captions
// then drawn smaller than the desktop's text, at the size they fit.
struct TableFit {
  LayoutScale scale;
  QSize size;   // the client area at scale, in device-independent pixels
  QSize asked;  // the client area the desktop's font and style ask for
  QSize room;   // the screen's free area
  bool Shrunk() const { return size != asked; }
  bool operator==(const TableFit&) const = default;
};

// What a table shrunk to its screen is told by, in one line.
QString ShrunkNotice(const TableFit& fit);

// Text whose lines are fewer device pixels high than this cannot be read:
// its capitals are under four pixels tall.
inline constexpr double kLegibleLinePixels = 6;

// The table for a desktop font and style on a screen whose free area is
// screenArea (device-independent pixels), each of them devicePixelRatio
// device pixels across. Throws UnusableDesktop where there is none.
TableFit FitTable(const QStyle& style, const QFont& font, const QRect& screenArea,
                  double devicePixelRatio);
