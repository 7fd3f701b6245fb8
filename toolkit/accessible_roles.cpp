#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

#include "label.h"

namespace {

// Which role a widget is exposed with, kept on the widget itself so that
// the factory needs no list of its own.
constexpr char kExposedAs[] = "zelmarExposedAs";
enum class Exposed { Window = 1, StatusLine = 2, Decoration = 3, Pressable = 4 };

class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

class DecorationAccessible : public QAccessibleWidget {
 public:
  explicit DecorationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

  QString text(QAccessible::Text) const override { return {}; }
};

// Whether a mouse click could reach the label now: Qt gives no input to a
// hidden or disabled widget, nor to a window that a modal dialog other than
// its own blocks.
bool TakesClicks(const Label* label) {
  if (!label->isVisible() || !label->isEnabled()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  return modal == nullptr || modal == label->window() || modal->isAncestorOf(label);
}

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

// The status line's one child, with no widget of its own: a notification
// named by the line's text, which AnnounceStatus shows. Qt's cache owns it
// from its registration on; it lives as long as that and is valid while
// the line is.
class StatusNotification : public QAccessibleInterface {
 public:
  explicit StatusNotification(QLabel* label) : label_(label) {}

  bool isValid() const override { return !label_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? parent()->window() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return isValid() ? QAccessible::queryAccessibleInterface(label_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && isValid() ? label_->text() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? parent()->rect() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid() || !label_->isVisible();
    return state;
  }

 private:
  QPointer<QLabel> label_;
};

// A status bar, for a reader's "read status bar", holding the notification
// that announces each text. The bar itself has no name: the notification
// gives the text, once.
class StatusLineAccessible : public QAccessibleWidget {
 public:
  explicit StatusLineAccessible(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StatusBar),
        notification_(new StatusNotification(label)) {
    QAccessible::registerAccessibleInterface(notification_);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? QString() : QAccessibleWidget::text(kind);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? notification_ : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == notification_ ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return rect().contains(x, y) ? notification_ : nullptr;
  }

 private:
  StatusNotification* notification_;
};

QAccessibleInterface* ExposedInterface(const QString&, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  const QVariant exposed = object->property(kExposedAs);
  if (!exposed.isValid()) return nullptr;
  switch (static_cast<Exposed>(exposed.toInt())) {
    case Exposed::Window:
      return new WindowAccessible(static_cast<QWidget*>(object));
    case Exposed::StatusLine:
      return new StatusLineAccessible(static_cast<QLabel*>(object));
    case Exposed::Decoration:
      return new DecorationAccessible(static_cast<QWidget*>(object));
    case Exposed::Pressable:
      return new PressableAccessible(static_cast<Label*>(object));
  }
  return nullptr;
}

bool IsExposed(QAccessibleInterface* iface) {
  return dynamic_cast<WindowAccessible*>(iface) != nullptr ||
         dynamic_cast<StatusLineAccessible*>(iface) != nullptr ||
         dynamic_cast<DecorationAccessible*>(iface) != nullptr ||
         dynamic_cast<PressableAccessible*>(iface) != nullptr;
}

void Expose(QWidget* widget, Exposed as) {
  static const bool installed = [] {
    QAccessible::installFactory(&ExposedInterface);
    return true;
  }();
  (void)installed;
  widget->setProperty(kExposedAs, static_cast<int>(as));
  // Qt keeps one interface per object from the first time anything asks for
  // it, and a widget under construction is already asked about while a
  // screen reader runs (a QLabel given its text, a window its title). Such an
  // interface is dropped, so that the next one comes from the factory.
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(widget);
  if (current != nullptr && !IsExposed(current)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
  }
}

}  // namespace

void ExposeAsWindow(QWidget* window) {
  Expose(window, Exposed::Window);
}

void ExposeAsDecoration(QWidget* widget) {
  Expose(widget, Exposed::Decoration);
}

void ExposeAsStatusLine(QLabel* label) {
  Expose(label, Exposed::StatusLine);
}

void ExposeAsPressable(Label* label) {
  Expose(label, Exposed::Pressable);
}

void AnnounceStatus(QLabel* label) {
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(label);
  if (line == nullptr || line->childCount() != 1) return;
  QAccessibleEvent shown(line->child(0), QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
