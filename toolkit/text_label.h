#pragma once

#include <QLabel>

// A label of plain text in the toolkit's default font, whose text always fits
// the label's fixed size: each text it is given is drawn as large as the
// default font allows, smaller where it would not fit, never cut off.
class TextLabel : public QLabel {
  Q_OBJECT

 public:
  TextLabel(const QString& text, QWidget* parent);

  // The font the current text is drawn in.
  QFont CaptionFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
