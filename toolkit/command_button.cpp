#include "command_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "caption_font.h"

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

QFont CommandButton::CaptionFont() const {
  return ::CaptionFont(font(), [this](const QFont& font) {
    // The size the style asks for to show this caption, as in the size hint.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.fontMetrics = QFontMetrics(font);
    const QSize caption = option.fontMetrics.size(Qt::TextShowMnemonic, text());
    const QSize needed = style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, this);
    return needed.width() <= width() && needed.height() <= height();
  });
}

// As QPushButton paints, but in the caption font. Drawing in it rather than
// setting it as the button's font keeps the button following the desktop's
// default font when that changes.
void CommandButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QFont caption = CaptionFont();
  painter.setFont(caption);
  option.fontMetrics = QFontMetrics(caption);
  painter.drawControl(QStyle::CE_PushButton, option);
}
