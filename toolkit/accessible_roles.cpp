#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace {

// Which role a widget is exposed with, kept on the widget itself so that
// the factory needs no list of its own.
constexpr char kExposedAs[] = "zelmarExposedAs";
enum class Exposed { Window = 1, StatusLine = 2, Decoration = 3 };

class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

class DecorationAccessible : public QAccessibleWidget {
 public:
  explicit DecorationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

  QString text(QAccessible::Text) const override { return {}; }
};

class StatusLineAccessible : public QAccessibleWidget {
 public:
  explicit StatusLineAccessible(QLabel* label)
      : QAccessibleWidget(label, QAccessible::Notification) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const QLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(kind);
  }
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
  }
  return nullptr;
}

bool IsExposed(QAccessibleInterface* iface) {
  return dynamic_cast<WindowAccessible*>(iface) != nullptr ||
         dynamic_cast<StatusLineAccessible*>(iface) != nullptr ||
         dynamic_cast<DecorationAccessible*>(iface) != nullptr;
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

void AnnounceStatus(QLabel* label) {
  QAccessibleEvent shown(label, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
