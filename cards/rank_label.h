#pragma once

#include <QRect>
#include <memory>
#include <optional>

#include "label.h"

class RankText;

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
// it: up to the first column its own column's suit label may ink, since
// that label overlaps its right edge, and from the last column the suit
// label before may ink, since a rank as wide as the label reaches there
// (none for the first column). Columns are in the labels' parent's
// coordinates, the room in the rank label's own.
QRect RankRoom(const QRect& rank, int ownSignsFirst, std::optional<int> signsBeforeLast);
