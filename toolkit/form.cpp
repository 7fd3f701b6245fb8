/*
 * Builds the widget, parented or not, and calls UseAccessibleRoles meanwhile.
 */
#include "form.h"

#include "accessible_roles.h"

Form::Form(QWidget* parent) : QWidget(parent) {
  UseAccessibleRoles();
}
