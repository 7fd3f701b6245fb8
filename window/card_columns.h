#pragma once

#include <array>

// Where the five card columns sit inside the hand frame, in twips. Each
// column is a rank label, a suit label overlapping its right edge, and a Keep
// box below them.
struct CardColumn {
  int valueLeft;
  int valueWidth;
  int suitLeft;
  int keepLeft;
};

inline constexpr std::array<CardColumn, 5> kCardColumns{{
    {120, 975, 960, 600},
    {1560, 1095, 2520, 2160},  // column 1's rank label is the wide one
    {3120, 975, 3960, 3600},
    {4560, 975, 5400, 5040},
    {6000, 975, 6840, 6480},
}};
