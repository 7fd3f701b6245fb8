#pragma once

#include <QPushButton>

#include "fitted_caption.h"

// A command button whose caption is drawn in the toolkit's default font, made
// smaller only where its text would not fit the room the style gives it
// inside the button's fixed size (FittedCaption). With the focus it is pressed by Return and
// Enter as well as by Space.
class CommandButton : public FittedCaption<QPushButton> {
  Q_OBJECT

 public:
  CommandButton(const QString& caption, QWidget* parent);

  // How much of its room a caption in font fills in a button of this style
  // and size (Filling).
  static double CaptionFilling(const QStyle& style, const QString& caption, const QFont& font,
                               const QSize& size);

 protected:
  QSize CaptionRoom(const QStyleOptionButton& option) const override;
  void Paint(QStylePainter& painter, QStyleOptionButton& option) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};
