#pragma once

#include <QPushButton>
#include <tuple>

#include "cached.h"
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
  void changeEvent(QEvent* event) override;

 private:
  // The colour the caption is drawn in on the face the style paints for
  // option, behind filling what the face leaves: the palette's button
  // text where it stands out against the face's colour under the caption,
  // otherwise the style's own (CaptionColourOn). Some styles (Adwaita's)
  // paint the face in their own colours whatever the palette, which a
  // desktop can hand a button from another scheme.
  QColor FaceCaptionColour(const QStyleOptionButton& option, const QColor& behind) const;

  // The caption's colour as judged for each state the style draws the
  // button in (enabled, pressed, hovered, ...), all forgotten when what the
  // face is painted from changes: the style, the palette (which gives the
  // colour behind too), the size and the device pixel ratio. The face is
  // painted a second time, without the caption, only for a state not seen
  // since.
  CachedEach<QColor, std::tuple<const QStyle*, qint64, QSize, qreal>, int> captionColours_;
};
