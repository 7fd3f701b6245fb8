#include "card_face.h"

#include <QPainter>

#include "frame.h"

CardFace::CardFace(Frame* frame, const QRect& labels) : Decoration(frame), frame_(frame) {
  Cover(labels);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  lower();
}

void CardFace::Cover(const QRect& labels) {
  setGeometry(labels.intersected(frame_->rect()));
}

// The frame's border and caption move with the size of its caption font,
// which follows the desktop's, so the face's outline is taken at each paint.
void CardFace::paintEvent(QPaintEvent*) {
  const QRegion face = frame_->ClearInside().intersected(geometry());
  QPainter painter(this);
  for (const QRect& part : face.translated(-pos())) painter.fillRect(part, Colour());
}
