#pragma once

#include "text_label.h"

// The window's status line: a text label whose caption, each time it is
// set, is also announced to a screen reader, which reads it out with the
// caption's details, words that go with the caption but are not shown. A
// screen reader sees the line as a status bar, which its "read status bar"
// finds.
class StatusLine : public TextLabel {
  Q_OBJECT

 public:
  StatusLine(const QString& caption, QWidget* parent);

  // Shows caption and has a screen reader read it out, then details.
  void SetCaption(const QString& caption, const QString& details = {});
  // Has a screen reader read the caption and details out again.
  void Announce();
  const QString& Details() const { return details_; }
  // What a reader is told in one breath: the caption and then the details,
  // parted by a full stop where the caption ends without a sign of its own
  // ("No Hand. ace of spades, ..."), so that a pause parts them as it does
  // after a "!".
  QString Spoken() const;

 private:
  QString details_;
};
