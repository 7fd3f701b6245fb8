/*
 * The caption and details are both stored before AnnounceStatus gets the label, so they are
 * current by then.
 */
#include "status_line.h"

#include "accessible_roles.h"

StatusLine::StatusLine(const QString& caption, QWidget* parent) : TextLabel(caption, parent) {
  UseAccessibleRoles();
}

void StatusLine::SetCaption(const QString& caption, const QString& details) {
  setText(caption);
  details_ = details;
  AnnounceStatus(this);
}
