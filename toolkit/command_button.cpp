#include "command_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

#include "caption_font.h"

namespace {

// Return, or Enter on the keypad (which carries the keypad modifier), with
// no other modifier: Alt+Return and the like stay other keys.
bool IsReturn(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The same key event of Space. Qt gives Return and Enter to a push button
// only as a dialog's default button; as Space they press it the way Space
// does: down on the press, clicked on the release, auto-repeat ignored, and
// no click when the press was elsewhere.
QKeyEvent AsSpace(const QKeyEvent& event) {
  return QKeyEvent(event.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                   event.isAutoRepeat());
}

}  // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

QFont CommandButton::CaptionFont() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return ButtonCaptionFont(*this, option, QStyle::CT_PushButton);
}

// As QPushButton paints, but in the caption font.
void CommandButton::paintEvent(QPaintEvent*) {
  QStyleOptionButton option;
  initStyleOption(&option);
  PaintButton(*this, option, QStyle::CE_PushButton, CaptionFont());
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if (!IsReturn(*event)) return QPushButton::keyPressEvent(event);
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyPressEvent(&space);
  event->setAccepted(space.isAccepted());
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
  if (!IsReturn(*event)) return QPushButton::keyReleaseEvent(event);
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyReleaseEvent(&space);
  event->setAccepted(space.isAccepted());
}
