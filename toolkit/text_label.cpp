#include "text_label.h"

#include <QPainter>
#include <QStyle>

#include "text_measure.h"

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

QRect TextLabel::Room() const {
  return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

double TextLabel::CaptionFilling(const QFont& font, const QString& text, const QSize& room) {
  return InkMeasure().Filling(font, text, room);
}

const TextLabel::FittedText& TextLabel::Fitted() const {
  return fitted_.Get(font(), text(), size(), style(), [this] {
    const QFont fitted = InkMeasure().Fit(font(), text(), Room().size());
    return FittedText{fitted, InkOverhang(fitted, text())};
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
  const FittedText& caption = Fitted();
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
