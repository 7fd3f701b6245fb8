#pragma once

#include <utility>

#include "kept.h"
#include "label.h"
#include "suit_face.h"

// A card's suit sign: a label whose caption's bytes are Symbol codes, shown
// in the suit face, as its own outlines where the face is none. A screen
// reader may press it: the game handles its clicks.
class SuitLabel : public Label {
  Q_OBJECT

 public:
  SuitLabel(QWidget* parent, const SuitFace& face);

  bool Pressable() const override { return true; }
  // The face the signs are drawn in, sized for the table's scale.
  void SetFace(const SuitFace& face);
  // The first and last column any of the four signs may ink in the label.
  std::pair<int, int> SignColumns() const;

 protected:
  QString Display(std::string_view bytes) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  SuitFace face_;
  // The sign columns, worked out once for the label's size: each rank
  // label beside the sign asks at every paint.
  mutable Kept<std::pair<int, int>, QSize> columns_;
};
