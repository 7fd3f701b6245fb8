/*
 * Shrinks a font in whole steps until a caption fits its room, and works out the room a push
 * button leaves for text. A step is a quarter point, or one pixel for a font sized in pixels.
 * FitText hands AdvanceFits to FitFont, which tries sizes from the largest down.
 */
#include "caption_font.h"

#include <QFontMetrics>
#include <QStyle>
#include <cmath>

#include "focus_ring.h"

namespace {

constexpr double kPointStep = 0.25;
constexpr double kSmallestPoints = 1.0;

// Qt reports a point size of -1 for a font whose size was set in pixels.
bool InPixels(const QFont& font) {
  return font.pointSizeF() <= 0;
}

// How many steps a font has below its own size.
int StepsBelow(const QFont& font) {
  if (InPixels(font)) return font.pixelSize() - 1;
  return static_cast<int>(std::floor((font.pointSizeF() - kSmallestPoints) / kPointStep + 1e-9));
}

}  // namespace

QFont FontStepsDown(const QFont& font, int steps) {
  QFont stepped = font;
  if (InPixels(font)) {
    stepped.setPixelSize(font.pixelSize() - steps);
  } else {
    stepped.setPointSizeF(font.pointSizeF() - steps * kPointStep);
  }
  return stepped;
}

int StepsToFraction(const QFont& font, double fraction) {
  // The size counted in steps: 10 points are 40, and a fraction of 0.8 then gives 8 steps, down to
  // 8 points.
  const double size = InPixels(font) ? font.pixelSize() : font.pointSizeF() / kPointStep;
  // The tolerance keeps a size that is exactly the fraction on the right side.
  return std::min(StepsBelow(font), static_cast<int>(std::floor(size * (1 - fraction) + 1e-9)));
}

QFont FitFont(const QFont& font, const std::function<bool(const QFont&)>& fits) {
  const int below = StepsBelow(font);
  for (int steps = 0; steps < below; ++steps) {
    QFont stepped = FontStepsDown(font, steps);
    if (fits(stepped)) return stepped;
  }
  // The smallest size is returned without asking fits, so the caller can get a font that does not
  // fit. A font below one point has a negative count and keeps its size.
  return FontStepsDown(font, std::max(below, 0));
}

bool AdvanceFits(const QFont& font, const QString& text, const QSize& room) {
  const QSize size = QFontMetrics(font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, text);
  return size.width() <= room.width() && size.height() <= room.height();
}

QFont FitText(const QFont& font, const QString& text, const QSize& room) {
  return FitFont(font, [&](const QFont& f) { return AdvanceFits(f, text, room); });
}

QStyleOptionButton SizedButtonOption(const QString& caption, const QFont& font, const QSize& size) {
  QStyleOptionButton option;
  option.rect = QRect(QPoint(0, 0), size);
  option.state = QStyle::State_Enabled;
  option.text = caption;
  option.fontMetrics = QFontMetrics(font);
  return option;
}

QSize PushButtonTextRoom(const QStyle& style, const QStyleOptionButton& option,
                         const QWidget* button) {
  return RoomInsideFocusRing(style.subElementRect(QStyle::SE_PushButtonContents, &option, button),
                             PushButtonFocusRing(style, option, button))
      .size();
}
