#pragma once

#include <QCheckBox>

// A check box whose caption is drawn in the toolkit's default font, made
// smaller where needed for it to fit beside the indicator, with the focus
// frame's margins, inside the box's fixed size.
class CheckBox : public QCheckBox {
  Q_OBJECT

 public:
  CheckBox(const QString& caption, QWidget* parent);

  // The font the caption is drawn in at the box's size and font.
  QFont CaptionFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
