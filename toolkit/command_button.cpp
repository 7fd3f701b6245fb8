#include "command_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "focus_ring.h"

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
    : FittedCaption<QPushButton>(caption, parent) {}

double CommandButton::CaptionFilling(const QStyle& style, const QString& caption, const QFont& font,
                                     const QSize& size) {
  return AdvanceMeasure().Filling(font, caption,
                                  TextRoom(style, SizedButtonOption(caption, font, size), nullptr));
}

QSize CommandButton::CaptionRoom(const QStyleOptionButton& option) const {
  return TextRoom(*style(), option, this);
}

QSize CommandButton::TextRoom(const QStyle& style, const QStyleOptionButton& option,
                              const QWidget* button) {
  return RoomInsideFocusRing(style.subElementRect(QStyle::SE_PushButtonContents, &option, button),
                             PushButtonFocusRing(style, option, button))
      .size();
}

// As QPushButton paints, but in the caption font, and with the focus ring
// in place of the style's focus frame.
void CommandButton::Paint(QStylePainter& painter, QStyleOptionButton& option) {
  // The ring shows the focus in place of the style's own.
  option.state &= ~QStyle::State_HasFocus;
  PaintWithFocusRing(*this, painter, hasFocus(), PushButtonFocusRing(*style(), option, this),
                     palette().color(QPalette::ButtonText), palette().color(QPalette::Window),
                     RingColour(), static_cast<int>(option.state), text(), [&](QPainter& on) {
                       style()->drawControl(QStyle::CE_PushButton, &option, &on, this);
                     });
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
