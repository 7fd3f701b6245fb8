#pragma once

#include <QPushButton>

// A command button whose caption is drawn in the toolkit's default font, made
// smaller where needed for it to fit the room the style leaves inside the
// button's fixed size (its bevel, margins and focus frame). With the focus it
// is pressed by Return and Enter as well as by Space.
class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  CommandButton(const QString& caption, QWidget* parent);

  // The font the caption is drawn in at the button's size and font.
  QFont CaptionFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};
