#include "rank_label.h"

#include <QPainter>
#include <algorithm>

#include "card_ink.h"
#include "rank_text.h"

RankLabel::RankLabel(QWidget* parent, double pointSize) : Label(parent) {
  SetPointSize(pointSize);
  setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void RankLabel::SetPointSize(double pointSize) {
  setFont(RankFont(pointSize));
  text_ = RankText::Shared(font());
  update();
}

RankLabel::~RankLabel() = default;

void RankLabel::SetRoom(const QRect& room) {
  room_ = room;
  update();
}

// The room ends at the first column the own sign may ink and begins at the
// last one the sign before may: RankText keeps its margin inside that, so a
// clear pixel always parts the two inks.
QRect RankRoom(const QRect& rank, int ownSignsFirst, std::optional<int> signsBeforeLast) {
  QRect room(QPoint(0, 0), rank.size());
  room.setRight(std::min(room.right(), ownSignsFirst - rank.x()));
  if (signsBeforeLast) room.setLeft(std::max(room.left(), *signsBeforeLast - rank.x()));
  return room;
}

void RankLabel::paintEvent(QPaintEvent*) {
  // Begun on the label, the painter has its font, and its ForeColor as the
  // pen.
  QPainter painter(this);
  const QRect room = room_.value_or(rect());
  DrawCardInk(painter, *this, [&](QPainter& ink) { text_->Draw(ink, room, text()); });
}
