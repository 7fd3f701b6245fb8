#include "form.h"

#include <QAccessibleWidget>

#include "accessible_roles.h"

namespace {

// A window (a frame to AT-SPI), named by its title: a plain QWidget is a
// nameless filler, and a reader's "read title" and "where am I" would find
// no window.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

QAccessibleInterface* MakeAccessible(QObject* object) {
  return new WindowAccessible(static_cast<Form*>(object));
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent) {
  UseAccessible(staticMetaObject, &MakeAccessible);
}
