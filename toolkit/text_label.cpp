#include "text_label.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

#include "caption_font.h"

namespace {

// How far a text's ink reaches left of where it starts (a glyph such as T
// may overhang its start) and how wide it is from there, in whole pixels.
struct InkSpan {
  int overhang;
  int width;
};

InkSpan Span(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.boundingRect(text);
  const double left = std::floor(std::min(0.0, ink.left()));
  const double right = std::ceil(std::max(metrics.horizontalAdvance(text), ink.right()));
  return {static_cast<int>(-left), static_cast<int>(right - left)};
}

}  // namespace

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

QFont TextLabel::CaptionFont() const {
  const QSize room =
      contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())).size();
  return ::CaptionFont(font(), [this, room](const QFont& font) {
    return Span(font, text()).width <= room.width() && QFontMetrics(font).height() <= room.height();
  });
}

// The text is set by whoever drives the label (QLabel::setText is not
// virtual), so the fitting is done here, each time the label is drawn.
void TextLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QFont font = CaptionFont();
  painter.setFont(font);
  // Moved right by the overhang, so that a first glyph that overhangs its
  // start is not cut off at the label's left edge.
  const int overhang = Span(font, text()).overhang;
  const QRect room = contentsRect()
                         .marginsRemoved(QMargins(margin(), margin(), margin(), margin()))
                         .adjusted(overhang, 0, 0, 0);
  style()->drawItemText(
      &painter, room, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
      palette(), isEnabled(), text(), foregroundRole());
}
