#include "label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "color_value.h"

QString Label::Western(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

Label::Label(QWidget* parent, CharacterSet characterSet)
    : QLabel(parent), characterSet_(std::move(characterSet)) {}

void Label::SetCaption(std::string_view caption) {
  caption_ = caption;
  setText(characterSet_(caption_));
}

void Label::SetForeColor(std::uint32_t color) {
  foreColor_ = color;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, ColorFromValue(color));
  setPalette(palette);
}

void Label::SetPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void Label::paintEvent(QPaintEvent* event) {
  if (!painter_) {
    QLabel::paintEvent(event);
    return;
  }
  // Begun on the label, the painter has its font, and its ForeColor as the
  // pen.
  QPainter painter(this);
  painter_(painter, contentsRect(), text());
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
