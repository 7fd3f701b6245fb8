#pragma once

#include <QRegion>

#include "cached.h"
#include "decoration.h"

class Frame;

// The light face of a card behind the rank and suit labels of one card
// column: white whatever the desktop's palette, as a real card is, so that
// black and red signs stand out on dark themes too. It covers the labels'
// rectangle inside the frame's border and clear of its caption, and lies
// beneath every label. A screen reader passes over it.
class CardFace : public Decoration {
  Q_OBJECT

 public:
  // A face for the labels whose rectangles, in frame coordinates, unite to
  // labels.
  CardFace(Frame* frame, const QRect& labels);
  // Covers the labels anew once they have moved.
  void Cover(const QRect& labels);

  // The face's colour.
  static QColor Colour() { return Qt::white; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Frame* frame_;
  // The face's outline in its own coordinates, for the frame's clear
  // inside and the face's place in it.
  Cached<QRegion, QRegion, QRect> outline_;
};
