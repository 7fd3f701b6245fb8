#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

// The layout is drawn up in twips, 1440 to the inch: 15 to a pixel at 96 dots
// per inch. Widgets are placed in device-independent pixels, so Qt's high-DPI
// scaling enlarges the whole window evenly.
//
// A desktop whose text is larger than the layout was drawn up for gets more
// pixels per twip, as the "large fonts" setting of classic desktops gave:
// every length grows by the same factor, so the window keeps its proportions.
// A LayoutScale is that factor, and turns twips into pixels at it.
class LayoutScale {
 public:
  static constexpr int kTwipsPerPixel = 15;

  constexpr LayoutScale() = default;
  // scale is the number of pixels a pixel's worth of twips becomes.
  explicit constexpr LayoutScale(double scale) : scale_(scale) {}

  int Pixels(int twips) const {
    return static_cast<int>(std::lround(twips * scale_ / kTwipsPerPixel));
  }
  // Each edge is rounded on its own, so that controls whose edges meet in
  // twips meet in pixels too, at any scale.
  QRect Rect(int left, int top, int width, int height) const {
    const int x = Pixels(left);
    const int y = Pixels(top);
    return QRect(x, y, Pixels(left + width) - x, Pixels(top + height) - y);
  }
  // A box with the left, top, width and height of a layout table.
  template <typename Box>
  QRect Rect(const Box& box) const {
    return Rect(box.left, box.top, box.width, box.height);
  }
  QPoint Point(int left, int top) const { return QPoint(Pixels(left), Pixels(top)); }
  // How many times larger than designed every length is drawn.
  constexpr double Factor() const { return scale_; }
  // A length in points (a font size) at this scale.
  constexpr double Points(double points) const { return points * scale_; }

  friend constexpr bool operator==(const LayoutScale&, const LayoutScale&) = default;

 private:
  double scale_ = 1;
};
