#pragma once

#include <QRect>

// Where, in the window's client area, the suit sign of column k can be seen
// whole enough to tell the suits apart: inside the frame (the label's top is
// cut off by it) and clear of the rank that overlaps the label's left edge.
inline QRect SuitSignRegion(int column) {
  const int suitLeft[] = {960, 2520, 3960, 5400, 6840};  // twips, in the frame
  constexpr int kFrameLeft = 8;
  constexpr int kFrameTop = 8;
  constexpr int kClearOfRank = 10;
  return QRect(kFrameLeft + suitLeft[column] / 15 + kClearOfRank, kFrameTop, 49 - kClearOfRank,
               73 - 8);
}
