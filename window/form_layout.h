#pragma once

#include <array>

#include "card_points.h"

// The window's layout as designed, in twips (see twips.h). Controls on the
// window are placed from its client area's top-left corner, those in the
// hand frame from the frame's.

struct TwipsBox {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kFormWidth = 7920;
inline constexpr int kFormHeight = 2760;

inline constexpr TwipsBox kFrame1{120, 120, 7695, 1695};
inline constexpr TwipsBox kDealNew{120, 1920, 1455, 375};
inline constexpr TwipsBox kTrade{3240, 1920, 3015, 375};
inline constexpr TwipsBox kStatus{120, 2400, 7695, 255};

// Each card column is a rank label, a suit label overlapping its right edge
// by 135 twips, and a Keep box below them. The suit labels reach 120 twips
// above the frame, where they are cut off.
inline constexpr int kValueTop = 120;
inline constexpr int kSuitTop = -120;
inline constexpr int kSuitWidth = 735;
inline constexpr int kCardHeight = 1095;
inline constexpr int kKeepTop = 1200;
inline constexpr int kKeepWidth = 735;
inline constexpr int kKeepHeight = 375;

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

inline constexpr TwipsBox ValueBox(const CardColumn& column) {
  return {column.valueLeft, kValueTop, column.valueWidth, kCardHeight};
}
inline constexpr TwipsBox SuitBox(const CardColumn& column) {
  return {column.suitLeft, kSuitTop, kSuitWidth, kCardHeight};
}
inline constexpr TwipsBox KeepBox(const CardColumn& column) {
  return {column.keepLeft, kKeepTop, kKeepWidth, kKeepHeight};
}

// The controls' designed captions; an ampersand marks an access key.
inline constexpr char kFrame1Caption[] = "Hand";
inline constexpr char kDealNewCaption[] = "&Deal New Game";
inline constexpr char kTradeCaption[] = "&Trade Cards";
inline constexpr char kKeepCaption[] = "Keep";
inline constexpr char kOpeningStatus[] = "Click \"Deal New Game\" to play!";
inline constexpr char kTradingStatus[] = "Trade in as many cards as you like!";
