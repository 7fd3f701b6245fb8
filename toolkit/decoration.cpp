/*
 * Builds a plain child widget and calls UseAccessibleRoles while constructing it.
 */
#include "decoration.h"

#include "accessible_roles.h"

Decoration::Decoration(QWidget* parent) : QWidget(parent) {
  UseAccessibleRoles();
}
