#pragma once

#include <QRect>
#include <cmath>

#include "form_layout.h"

// The designed layout in pixels at a scale of the window, worked out apart
// from the window's own arithmetic: 15 twips to a pixel at scale 1, and each
// edge of a box rounded on its own, so that boxes that meet in twips meet in
// pixels.
struct DesignedPixels {
  double scale;

  int operator()(int twips) const { return static_cast<int>(std::lround(twips * scale / 15)); }
  QRect Box(const TwipsBox& box) const {
    const auto& px = *this;
    return QRect(QPoint(px(box.left), px(box.top)),
                 QPoint(px(box.left + box.width) - 1, px(box.top + box.height) - 1));
  }
};
