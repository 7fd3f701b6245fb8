#pragma once

#include <QRect>
#include <memory>
#include <optional>

#include "label.h"

class RankText;
class SuitFace;

// A card's rank: a label in the rank face that draws its caption as
// RankText shapes it, flush right, in the room it is given.
class RankLabel : public Label {
  Q_OBJECT

 public:
  RankLabel(QWidget* parent, double pointSize);
  ~RankLabel() override;

  // The rank face's size, which follows the table's scale.
  void SetPointSize(double pointSize);

  // The rectangle the rank is set in, in the label's coordinates; until it
  // is given, the whole label.
  void SetRoom(const QRect& room);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<const RankText> text_;
  std::optional<QRect> room_;
};

// The room of a rank label placed at rank, clear of the suit signs beside
// it: those of its own column's suit label at ownSuit, which overlaps its
// right edge, and of the one before at beforeSuit, which a rank as wide as
// the label reaches on the left (none for the first column). Each suit
// label draws its signs in signs. All three rectangles share one parent.
QRect RankRoom(const QRect& rank, const SuitFace& signs, const QRect& ownSuit,
               const std::optional<QRect>& beforeSuit);
