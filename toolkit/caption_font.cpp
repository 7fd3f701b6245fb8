#include "caption_font.h"

namespace {

// The steps in which a caption's size is reduced: a quarter point, fine
// enough that no step loses more than a fraction of a pixel in height.
constexpr double kPointStep = 0.25;
constexpr double kSmallestPointSize = 1.0;

}  // namespace

QFont CaptionFont(const QFont& font, const std::function<bool(const QFont&)>& fits) {
  QFont fitted = font;
  if (fitted.pointSizeF() <= 0) {
    // A font given in pixels is reduced a pixel at a time.
    while (!fits(fitted) && fitted.pixelSize() > 1) fitted.setPixelSize(fitted.pixelSize() - 1);
    return fitted;
  }
  // Stepped down from the given size, so the first size that fits is the
  // largest one: text widths do not shrink strictly with the size, which
  // rules out a bisection.
  while (!fits(fitted) && fitted.pointSizeF() - kPointStep >= kSmallestPointSize) {
    fitted.setPointSizeF(fitted.pointSizeF() - kPointStep);
  }
  return fitted;
}
