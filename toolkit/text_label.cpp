#include "text_label.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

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

QRect TextLabel::Room() const {
  return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

double TextLabel::InkFilling(const QFont& font, const QString& text, const QSize& room) {
  // The scale search measures every status text in one font at each scale
  // it tries. Never destroyed: a font must not outlive the application's
  // font database.
  static auto* const needs = new CachedEach<QSize, QFont, QString>;
  return Filling(
      needs->Get(font, text,
                 [&] { return QSize(Span(font, text).width, QFontMetrics(font).height()); }),
      room);
}

bool TextLabel::InkFits(const QFont& font, const QString& text, const QSize& room) {
  return InkFilling(font, text, room) <= 1;
}

const TextLabel::Caption& TextLabel::Fitted() const {
  return caption_.Get(font(), text(), size(), style(), [this] {
    const QSize room = Room().size();
    const QFont fitted =
        FitFont(font(), [&](const QFont& font) { return InkFilling(font, text(), room); });
    return Caption{fitted, Span(fitted, text()).overhang};
  });
}

QFont TextLabel::CaptionFont() const {
  return Fitted().font;
}

// The text is set by whoever drives the label (QLabel::setText is not
// virtual), so the fitted font is looked up here, where the cache tells
// whether the text has changed since it was last drawn.
void TextLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const Caption& caption = Fitted();
  painter.setFont(caption.font);
  // Moved right by the overhang, so that a first glyph that overhangs its
  // start is not cut off at the label's left edge.
  const QRect room = Room().adjusted(caption.overhang, 0, 0, 0);
  // Drawn by the style in the foreground colour of the palette it is given.
  const QPalette::ColorGroup group = palette().currentColorGroup();
  const QColor& colour = KeptCaptionColour(*this, group, foregroundRole(), captionColour_);
  QPalette shown = palette();
  if (shown.color(group, foregroundRole()) != colour)
    shown.setColor(group, foregroundRole(), colour);
  style()->drawItemText(
      &painter, room, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
      shown, isEnabled(), text(), foregroundRole());
}
