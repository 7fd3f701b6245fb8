#include "decoration.h"

#include <QAccessibleWidget>

#include "accessible_roles.h"

namespace {

// A filler without a name, which readers pass over: Qt would name a plain
// widget inside a frame after the frame's caption.
class DecorationAccessible : public QAccessibleWidget {
 public:
  explicit DecorationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

  QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* MakeAccessible(QObject* object) {
  return new DecorationAccessible(static_cast<Decoration*>(object));
}

}  // namespace

Decoration::Decoration(QWidget* parent) : QWidget(parent) {
  UseAccessible(staticMetaObject, &MakeAccessible);
}
