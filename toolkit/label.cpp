#include "label.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPalette>

#include "accessible_roles.h"
#include "color_value.h"

namespace {

// Whether a mouse click could reach the label now: Qt gives no input to a
// hidden or disabled widget, nor to a window that a modal dialog other than
// its own blocks.
bool TakesClicks(const Label* label) {
  if (!label->isVisible() || !label->isEnabled()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  return modal == nullptr || modal == label->window() || modal->isAncestorOf(label);
}

// A push button that a reader can press. Its one action, Qt's press action
// (AT-SPI's "Press"), is a click of the label: the label's Click is raised,
// so it reaches whatever handles a mouse click, the same way. It is raised
// from the event loop, after the action has returned, because a click may
// open a modal dialog and a reader's call must not wait for that to close;
// and it is dropped, as a mouse click is, while a modal dialog keeps the
// label's window from input. The label keeps its focus policy: it is
// pressed where a reader finds it, not reached by Tab.
class PressableAccessible : public QAccessibleWidget {
 public:
  explicit PressableAccessible(Label* label) : QAccessibleWidget(label, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& action) override {
    auto* label = static_cast<Label*>(widget());
    if (action != pressAction() || !TakesClicks(label)) return;
    // Queued on the label, the click is dropped with it if the label goes
    // first.
    QMetaObject::invokeMethod(
        label,
        [label] {
          if (TakesClicks(label)) emit label->Click();
        },
        Qt::QueuedConnection);
  }
};

// Qt's own interface for a label that is not pressable.
QAccessibleInterface* MakeAccessible(QObject* object) {
  auto* label = static_cast<Label*>(object);
  return label->Pressable() ? new PressableAccessible(label) : nullptr;
}

}  // namespace

Label::Label(QWidget* parent) : QLabel(parent) {
  UseAccessible(staticMetaObject, &MakeAccessible);
}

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
