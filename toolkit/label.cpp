#include "label.h"

#include <QMouseEvent>
#include <QPalette>

#include "color_value.h"

Label::Label(QWidget* parent) : QLabel(parent) {}

QString Label::Display(std::string_view bytes) const {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void Label::SetCaption(std::string_view caption) {
  caption_ = caption;
  setText(Display(caption_));
}

void Label::SetForeColor(std::uint32_t color) {
  // Every Deal sets every card's colour, most often to the one it has: a new
  // palette would be built, propagated and repainted for nothing.
  if (foreColorSet_ && color == foreColor_) return;
  foreColor_ = color;
  foreColorSet_ = true;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, ColorFromValue(color));
  setPalette(palette);
}

// The press is accepted, not passed on to the frame as a plain QLabel would,
// so that the release comes back to this label.
void Label::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit Click();
}
