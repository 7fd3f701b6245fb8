#include "check_box.h"

#include <QStyleOptionButton>

#include "caption_font.h"

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

QFont CheckBox::CaptionFont() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return ButtonCaptionFont(*this, option, QStyle::CT_CheckBox);
}

// As QCheckBox paints, but in the caption font.
void CheckBox::paintEvent(QPaintEvent*) {
  QStyleOptionButton option;
  initStyleOption(&option);
  PaintButton(*this, option, QStyle::CE_CheckBox, CaptionFont());
}
