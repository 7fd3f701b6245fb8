#pragma once

#include <QCheckBox>

#include "fitted_caption.h"

// A check box whose caption is drawn in the toolkit's default font, made
// smaller only where its text would not fit beside the indicator inside the
// box's fixed size (FittedCaption).
//
// Its indicator is drawn here rather than by the style: a square outlined in
// the window's text colour and filled with the base colour, ticked with a
// check mark in the text colour. Styles outline an unticked box in a shade
// of the window's own colour, which under a dark or high-contrast palette
// all but disappears.
class CheckBox : public FittedCaption<QCheckBox> {
  Q_OBJECT

 public:
  CheckBox(const QString& caption, QWidget* parent);

  // The indicator grows with the table, by the factor its layout is drawn
  // larger: a style sizes it in pixels whatever the font, which would leave
  // it tiny beside a large caption. The caption moves right by as much.
  void SetIndicatorScale(double scale);

  // How much of its room a caption in font fills in a box of this style
  // and size, its indicator grown by indicatorScale (Filling).
  static double CaptionFilling(const QStyle& style, const QString& caption, const QFont& font,
                               const QSize& size, double indicatorScale);

  // Where a box of this style draws its parts, the indicator grown by
  // indicatorScale.
  struct Parts {
    QRect indicator;
    QRect contents;
    QRect focus;
  };
  static Parts Layout(const QStyle& style, const QStyleOptionButton& option, const QWidget* box,
                      double indicatorScale);

 protected:
  QSize CaptionRoom(const QStyleOptionButton& option) const override;
  void Paint(QStylePainter& painter, QStyleOptionButton& option) override;
  void changeEvent(QEvent* event) override;

 private:
  // The parts and the caption's line of text, laid out again only when the
  // caption's font, the text, the box's size, style, direction or enabled
  // state or the indicator's scale change: Deal paints every box.
  struct Placed {
    Parts parts;
    QRect line;
  };
  Placed Place(const QStyleOptionButton& option) const;

  double indicatorScale_ = 1;
  CaptionColourKept captionColour_;
  Cached<Placed, QFont, QString, QSize, const QStyle*, double, Qt::LayoutDirection, bool> placed_;
};
