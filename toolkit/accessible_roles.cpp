#include "accessible_roles.h"

#include <QAccessible>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const QMetaObject*, AccessibleMaker>>& Makers() {
  static std::vector<std::pair<const QMetaObject*, AccessibleMaker>> makers;
  return makers;
}

// During its base class's constructor an object is not yet of its own
// class, and is served as its base class is.
QAccessibleInterface* InterfaceByClass(const QString&, QObject* object) {
  if (object == nullptr) return nullptr;
  for (const QMetaObject* type = object->metaObject(); type != nullptr; type = type->superClass()) {
    for (const auto& [registered, make] : Makers()) {
      if (registered != type) continue;
      if (QAccessibleInterface* made = make(object)) return made;
    }
  }
  return nullptr;
}

}  // namespace

void UseAccessible(const QMetaObject& type, AccessibleMaker make) {
  static const bool installed = [] {
    QAccessible::installFactory(&InterfaceByClass);
    return true;
  }();
  (void)installed;
  for (const auto& [registered, made] : Makers()) {
    if (registered == &type) return;
  }
  Makers().emplace_back(&type, make);
}
