#include "caption_font.h"

#include <QStyleOptionButton>
#include <QStylePainter>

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

QFont ButtonCaptionFont(const QWidget& button, const QStyleOptionButton& option,
                        QStyle::ContentsType contents) {
  return CaptionFont(button.font(), [&](const QFont& font) {
    // The size the style asks for to show this caption, as in the size hint.
    QStyleOptionButton sized = option;
    sized.fontMetrics = QFontMetrics(font);
    const QSize caption = sized.fontMetrics.size(Qt::TextShowMnemonic, sized.text);
    const QSize needed = button.style()->sizeFromContents(contents, &sized, caption, &button);
    return needed.width() <= button.width() && needed.height() <= button.height();
  });
}

void PaintButton(QWidget& button, QStyleOptionButton option, QStyle::ControlElement element,
                 const QFont& caption) {
  QStylePainter painter(&button);
  painter.setFont(caption);
  option.fontMetrics = QFontMetrics(caption);
  painter.drawControl(element, option);
}
