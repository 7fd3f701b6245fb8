#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>

#include "check_box.h"
#include "decoration.h"
#include "form.h"
#include "label.h"
#include "status_line.h"

namespace {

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

// A check box with the actions a check box has on every Qt: Toggle, and
// SetFocus. From 6.8 on Qt's own interface offers Press as well, which
// toggles the box too, so that a reader would list two actions for one.
// What Qt tells of a check box otherwise is told the same way.
class CheckBoxAccessible : public QAccessibleWidget {
 public:
  explicit CheckBoxAccessible(CheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

  QString text(QAccessible::Text kind) const override {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
      // The caption without its access key's ampersand ("&&" is one "&").
      static const QRegularExpression ampersand(QStringLiteral("&(.)"));
      text = box()->text().replace(ampersand, QStringLiteral("\\1"));
    }
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = box()->checkState() == Qt::Checked;
    state.checkStateMixed = box()->checkState() == Qt::PartiallyChecked;
    state.pressed = box()->isDown();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (box()->isEnabled()) names << toggleAction();
    return names << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != toggleAction()) return QAccessibleWidget::doAction(action);
    if (box()->isEnabled()) box()->toggle();
  }

 private:
  CheckBox* box() const { return static_cast<CheckBox*>(widget()); }
};

// The status line's one child, with no widget of its own: a notification
// named by the line's text and described by its details, which
// AnnounceStatus shows. Qt's cache owns it
// from its registration on; it lives as long as that and is valid while
// the line is.
class StatusNotification : public QAccessibleInterface {
 public:
  explicit StatusNotification(StatusLine* label) : label_(label) {}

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
    if (!isValid()) return {};
    if (kind == QAccessible::Name) return label_->text();
    if (kind == QAccessible::Description) return label_->Details();
    return {};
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
  QPointer<StatusLine> label_;
};

// A status bar, for a reader's "read status bar", holding the notification
// that announces each text. The bar itself has no name: the notification
// gives the text, once.
class StatusLineAccessible : public QAccessibleWidget {
 public:
  explicit StatusLineAccessible(StatusLine* label)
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

// The interface of each of the toolkit's classes that a reader is told
// more of than Qt tells by default; nothing for any other object, which Qt
// then serves itself. During its base class's constructor an object is not
// yet of its own class, and gets Qt's default.
QAccessibleInterface* InterfaceByClass(const QString&, QObject* object) {
  if (auto* form = qobject_cast<Form*>(object)) return new WindowAccessible(form);
  if (auto* line = qobject_cast<StatusLine*>(object)) return new StatusLineAccessible(line);
  if (auto* box = qobject_cast<CheckBox*>(object)) return new CheckBoxAccessible(box);
  if (auto* decoration = qobject_cast<Decoration*>(object)) {
    return new DecorationAccessible(decoration);
  }
  if (auto* label = qobject_cast<Label*>(object); label != nullptr && label->Pressable()) {
    return new PressableAccessible(label);
  }
  return nullptr;
}

}  // namespace

void UseAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(&InterfaceByClass);
    return true;
  }();
  (void)installed;
}

void AnnounceStatus(QLabel* label) {
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(label);
  if (line == nullptr || line->childCount() != 1) return;
  // The new name and details first: a reader that keeps what it was told
  // of an object (Orca 48 does) would otherwise read the old ones.
  for (const QAccessible::Event change :
       {QAccessible::NameChanged, QAccessible::DescriptionChanged, QAccessible::ObjectShow}) {
    QAccessibleEvent event(line->child(0), change);
    QAccessible::updateAccessibility(&event);
  }
}
