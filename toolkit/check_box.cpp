#include "check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "caption_font.h"

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

QFont CheckBox::CaptionFont() const {
  return ::CaptionFont(font(), [this](const QFont& font) {
    // The size the style asks for to show this caption, as in the size hint.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.fontMetrics = QFontMetrics(font);
    const QSize caption = option.fontMetrics.size(Qt::TextShowMnemonic, text());
    const QSize needed = style()->sizeFromContents(QStyle::CT_CheckBox, &option, caption, this);
    return needed.width() <= width() && needed.height() <= height();
  });
}

// As QCheckBox paints, but in the caption font; see CommandButton.
void CheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QFont caption = CaptionFont();
  painter.setFont(caption);
  option.fontMetrics = QFontMetrics(caption);
  painter.drawControl(QStyle::CE_CheckBox, option);
}
