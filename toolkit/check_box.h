#pragma once

#include <QCheckBox>

#include "caption_font.h"

// A check box whose caption is drawn in the toolkit's default font, made
// smaller only where its text would not fit beside the indicator inside the
// box's fixed size.
//
// Its indicator is drawn here rather than by the style: a square outlined in
// the window's text colour and filled with the base colour, ticked with a
// check mark in the text colour. Styles outline an unticked box in a shade
// of the window's own colour, which under a dark or high-contrast palette
// all but disappears.
class CheckBox : public QCheckBox {
  Q_OBJECT

 public:
  CheckBox(const QString& caption, QWidget* parent);

  // The font the caption is drawn in at the box's size and font.
  QFont CaptionFont() const;
  // Whether a caption in font fits a box of this style and size.
  static bool CaptionFits(const QStyle& style, const QString& caption, const QFont& font,
                          const QSize& size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  mutable CaptionCache caption_;
};
