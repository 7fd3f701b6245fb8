#pragma once

#include <QLabel>

#include "cached.h"
#include "focus_ring.h"

// A label of plain text in the toolkit's default font, whose text always fits
// the label's fixed size: each text it is given is drawn as large as the
// default font allows, smaller where it would not fit, never cut off.
class TextLabel : public QLabel {
  Q_OBJECT

 public:
  TextLabel(const QString& text, QWidget* parent);

  // The font the current text is drawn in.
  QFont CaptionFont() const;
  // How much of a room of the given size inside the label's frame and
  // margins text in font fills, by its ink (Filling).
  static double CaptionFilling(const QFont& font, const QString& text, const QSize& room);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Room() const;
  // The fitted font and how far the text's ink overhangs its start in it.
  struct FittedText {
    QFont font;
    int overhang = 0;
  };
  const FittedText& Fitted() const;

  mutable Cached<FittedText, QFont, QString, QSize, const QStyle*> fitted_;
  CaptionColourKept captionColour_;
};
