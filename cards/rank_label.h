#pragma once

#include <memory>

#include "label.h"

class RankText;
class SuitLabel;

// A card's rank: a label in the rank face that draws its caption as
// RankText shapes it, flush right, with the rank's ink kept clear of the
// suit signs beside it.
class RankLabel : public Label {
  Q_OBJECT

 public:
  RankLabel(QWidget* parent, double pointSize);
  ~RankLabel() override;

  // The rank face's size, which follows the table's scale.
  void SetPointSize(double pointSize);

  // The suit labels whose signs the rank must not touch: its own column's,
  // which overlaps its right edge, and the one before, which a rank as wide
  // as the label reaches on the left (none for the first column).
  void KeepClearOf(const SuitLabel* own, const SuitLabel* before);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The rectangle the rank is set in, in the label's coordinates.
  QRect Room() const;

  std::shared_ptr<const RankText> text_;
  const SuitLabel* own_ = nullptr;
  const SuitLabel* before_ = nullptr;
};
