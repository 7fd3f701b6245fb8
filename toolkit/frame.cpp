#include "frame.h"

#include <qdrawutil.h>
#include <QPainter>
#include <algorithm>

#include "caption_font.h"

namespace {

// An etched border: a shadow line and a light line beside it.
constexpr int kBorderWidth = 2;

}  // namespace

Frame::Frame(const QString& caption, QPoint contentOrigin, QWidget* parent)
    : QGroupBox(caption, parent), contentOrigin_(contentOrigin) {}

void Frame::SetContentOrigin(QPoint contentOrigin) {
  contentOrigin_ = contentOrigin;
  update();
}

const Frame::Layout& Frame::CaptionLayout() const {
  return layout_.Get(title(), font(), size(), contentOrigin_, [this] { return Fit(); });
}

Frame::Layout Frame::Fit() const {
  // The caption's ink, not its line height, is what must stay above the
  // controls inside: the font's leading and descent may reach into them.
  const auto ink = [this](const QFont& font) {
    return QFontMetrics(font).tightBoundingRect(title());
  };
  Layout layout;
  const QSize room(width() - 2 * contentOrigin_.x(), contentOrigin_.y());
  layout.font = FitFont(
      font(), [&](const QFont& font) { return Filling(ink(font).size(), room); }, kInkUnevenness);
  const QRect box = ink(layout.font);
  // The ink's top row is the frame's top edge.
  layout.baseline = QPoint(contentOrigin_.x() - box.left(), -box.top());
  // The border line is centred on the caption's ink rows.
  layout.borderTop = std::max(0, (box.height() - kBorderWidth) / 2);
  // The line stops half a blank short of the caption on either side, and
  // what is drawn inside (the card faces) stops short of its ink below, the
  // gap reaching into the controls' top rows where their own ink is not.
  const int gap = QFontMetrics(layout.font).horizontalAdvance(QLatin1Char(' ')) / 2;
  layout.caption =
      QRect(contentOrigin_.x() - gap, 0, box.width() + 2 * gap,
            std::max(box.height() + GapBelow(box.height()), layout.borderTop + kBorderWidth));
  const int top = layout.borderTop + kBorderWidth;
  const QRect inside(kBorderWidth, top, width() - 2 * kBorderWidth, height() - top - kBorderWidth);
  layout.clearInside = QRegion(inside).subtracted(layout.caption);
  layout.border = QRegion(rect()).subtracted(layout.caption);
  return layout;
}

QFont Frame::CaptionFont() const {
  return CaptionLayout().font;
}

QRegion Frame::ClearInside() const {
  return CaptionLayout().clearInside;
}

void Frame::paintEvent(QPaintEvent*) {
  const Layout& layout = CaptionLayout();
  QPainter painter(this);
  painter.save();
  painter.setClipRegion(layout.border);
  qDrawShadeRect(&painter, QRect(0, layout.borderTop, width(), height() - layout.borderTop),
                 palette(), /*sunken=*/true, kBorderWidth / 2, 0);
  painter.restore();
  painter.setFont(layout.font);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(layout.baseline, title());
}
