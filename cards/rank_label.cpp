#include "rank_label.h"

#include <QPainter>
#include <algorithm>

#include "card_ink.h"
#include "rank_text.h"
#include "suit_label.h"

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

void RankLabel::KeepClearOf(const SuitLabel* own, const SuitLabel* before) {
  own_ = own;
  before_ = before;
  update();
}

// The room ends at the first column the own sign may ink and begins at the
// last one the sign before may: RankText keeps its margin inside that, so a
// clear pixel always parts the two inks.
QRect RankLabel::Room() const {
  QRect room = rect();
  if (own_ != nullptr) {
    room.setRight(std::min(room.right(), own_->x() + own_->SignColumns().first - x()));
  }
  if (before_ != nullptr) {
    room.setLeft(std::max(room.left(), before_->x() + before_->SignColumns().second - x()));
  }
  return room;
}

void RankLabel::paintEvent(QPaintEvent*) {
  // Begun on the label, the painter has its font, and its ForeColor as the
  // pen.
  QPainter painter(this);
  DrawCardInk(painter, *this, [this](QPainter& ink) { text_->Draw(ink, Room(), text()); });
}
