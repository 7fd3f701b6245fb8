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
  // and size, by its advance (Filling).
  static double CaptionFilling(const QStyle& style, const QString& caption, const QFont& font,
                               const QSize& size);
  // The room a push button's style gives its caption in a control of the
  // option's rectangle: the style's contents rectangle, less the focus
  // ring's room where it reaches the control's edge (focus_ring.h). The
  // style's own size hint asks for margins beyond it that a caption of a
  // fixed-size control does not need, and never fits some styles' buttons.
  static QSize TextRoom(const QStyle& style, const QStyleOptionButton& option,
                        const QWidget* button);

 protected:
  QSize CaptionRoom(const QStyleOptionButton& option) const override;
  void Paint(QStylePainter& painter, QStyleOptionButton& option) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};
