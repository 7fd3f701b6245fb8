#pragma once

#include "label.h"
#include "suit_face.h"

// A card's suit sign: a label whose caption's bytes are Symbol codes, shown
// in the suit face, as its own outlines where the face is none. A screen
// reader may press it: the game handles its clicks.
class SuitLabel : public Label {
  Q_OBJECT

 public:
  // Without a face until SetFace gives it one.
  explicit SuitLabel(QWidget* parent);
  SuitLabel(QWidget* parent, const SuitFace& face);

  bool Pressable() const override { return true; }
  // The face the signs are drawn in, sized for the table's scale.
  void SetFace(const SuitFace& face);

 protected:
  QString Display(std::string_view bytes) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  SuitFace face_;
};
