#include "text_label.h"

#include <QPainter>
#include <QStyle>

#include "caption_font.h"

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

QFont TextLabel::CaptionFont() const {
  const QSize room =
      contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())).size();
  return ::CaptionFont(font(), [this, room](const QFont& font) {
    const QSize needed = QFontMetrics(font).size(Qt::TextSingleLine, text());
    return needed.width() <= room.width() && needed.height() <= room.height();
  });
}

// The text is set by whoever drives the label (QLabel::setText is not
// virtual), so the fitting is done here, each time the label is drawn.
void TextLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  painter.setFont(CaptionFont());
  const QRect room =
      contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
  style()->drawItemText(
      &painter, room, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
      palette(), isEnabled(), text(), foregroundRole());
}
