#pragma once

#include <QPushButton>

#include "caption_font.h"

// A command button whose caption is drawn in the toolkit's default font, made
// smaller only where its text would not fit the room the style gives it
// inside the button's fixed size. With the focus it is pressed by Return and
// Enter as well as by Space.
class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  CommandButton(const QString& caption, QWidget* parent);

  // The font the caption is drawn in at the button's size and font.
  QFont CaptionFont() const;
  // Whether a caption in font fits a button of this style and size.
  static bool CaptionFits(const QStyle& style, const QString& caption, const QFont& font,
                          const QSize& size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  mutable CaptionCache caption_;
};
