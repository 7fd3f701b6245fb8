#pragma once

#include "text_label.h"

// The window's status line: a text label whose caption, each time it is
// set, is also announced to a screen reader, which reads it out. A screen
// reader sees the line as a status bar, which its "read status bar" finds.
class StatusLine : public TextLabel {
  Q_OBJECT

 public:
  StatusLine(const QString& caption, QWidget* parent);

  // Shows caption and has a screen reader read it out.
  void SetCaption(const QString& caption);
};
