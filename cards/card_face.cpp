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
// which follows the desktop's, so the face's outline follows the frame's
// clear inside, looked up at each paint.
void CardFace::paintEvent(QPaintEvent*) {
  const QRegion clear = frame_->ClearInside();
  const QRegion& face = outline_.Get(
      clear, geometry(), [&] { return clear.intersected(geometry()).translated(-pos()); });
  QPainter painter(this);
  for (const QRect& part : face) painter.fillRect(part, Colour());
}
