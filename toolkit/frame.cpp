#include "frame.h"

#include <qdrawutil.h>
#include <QPainter>
#include <algorithm>

#include "fit_font.h"
#include "text_measure.h"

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

// The caption's letters stand on the controls inside: their ink above the
// baseline fits the rows above those controls (its ink, not its line
// height: the font's leading and descent may reach into them). Below the
// baseline only the round letters' overshoot reaches, which a scaled
// screen, drawing them unhinted, counts as a whole pixel more than a screen
// at its designed pixels, which hints it onto the baseline; it falls into
// the gap below the caption. So the caption fits alike at every device
// pixel ratio.
double Frame::CaptionFilling(const QString& caption, const QFont& font, const QSize& size,
                             QPoint contentOrigin) {
  return InkAboveBaselineMeasure().Filling(
      font, caption, QSize(size.width() - 2 * contentOrigin.x(), contentOrigin.y()));
}

Frame::Layout Frame::Fit() const {
  Layout layout;
  layout.font = InkAboveBaselineMeasure().Fit(
      font(), title(), QSize(width() - 2 * contentOrigin_.x(), contentOrigin_.y()), kInkUnevenness);
  const QRect box = QFontMetrics(layout.font).tightBoundingRect(title());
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
  painter.setPen(KeptCaptionColour(*this, isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText, captionColour_));
  painter.drawText(layout.baseline, title());
}
