#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The window's layout as designed: every control once, in the order the
// window makes them (which is also the order they are stacked in: where a
// rank label and a suit label overlap, the later suit label is on top).
// Boxes are in twips (see twips.h), from the client area's top-left corner
// for controls on the window, from the frame's for those in it. Moving a
// control, or adding one, is an edit of kControls alone: the window, its
// scale search, the tests and the end-to-end scripts (through
// `suit_templates --controls`) all read it.

struct TwipsBox {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kFormWidth = 7920;
inline constexpr int kFormHeight = 2760;

// Each name is a control's, or a control array's; the window holds one
// member of that name.
enum class Control { Frame1, lblVal, lblSuit, cmdKeep, cmdTrade, cmdDealNew, lblStatus };

// What a control's size must hold, at the scale the window is laid out at.
enum class FitsBy {
  Points,       // drawn in a font sized with the table: nothing to fit
  Caption,      // its caption, as its kind of control measures it
  StatusTexts,  // each text the status line shows, by its ink
};

struct ControlRow {
  Control name;
  const char* text;  // the member's name, as the end-to-end scripts ask for it
  int index;         // within its control array; 0 for a single control
  bool inFrame;      // placed in Frame1 rather than on the window
  TwipsBox box;
  // The designed caption; an ampersand marks an access key.
  const char* caption;
  FitsBy fitsBy;
};

// The status line's caption as the window opens.
inline constexpr char kOpeningStatus[] = "Click \"Deal New Game\" to play!";

// The suit labels reach 120 twips above the frame, where they are cut off,
// and overlap their rank label's right edge by 135 twips; column 1's rank
// label is the wide one.
// One control a line, its columns aligned.
// clang-format off
inline constexpr std::array<ControlRow, 19> kControls{{
    {Control::Frame1,     "Frame1",     0, false, { 120,  120, 7695, 1695}, "Hand",           FitsBy::Caption},
    {Control::lblVal,     "lblVal",     0, true,  { 120,  120,  975, 1095}, "A",              FitsBy::Points},
    {Control::lblSuit,    "lblSuit",    0, true,  { 960, -120,  735, 1095}, "",               FitsBy::Points},
    {Control::cmdKeep,    "cmdKeep",    0, true,  { 600, 1200,  735,  375}, "Keep",           FitsBy::Caption},
    {Control::lblVal,     "lblVal",     1, true,  {1560,  120, 1095, 1095}, "A",              FitsBy::Points},
    {Control::lblSuit,    "lblSuit",    1, true,  {2520, -120,  735, 1095}, "",               FitsBy::Points},
    {Control::cmdKeep,    "cmdKeep",    1, true,  {2160, 1200,  735,  375}, "Keep",           FitsBy::Caption},
    {Control::lblVal,     "lblVal",     2, true,  {3120,  120,  975, 1095}, "A",              FitsBy::Points},
    {Control::lblSuit,    "lblSuit",    2, true,  {3960, -120,  735, 1095}, "",               FitsBy::Points},
    {Control::cmdKeep,    "cmdKeep",    2, true,  {3600, 1200,  735,  375}, "Keep",           FitsBy::Caption},
    {Control::lblVal,     "lblVal",     3, true,  {4560,  120,  975, 1095}, "A",              FitsBy::Points},
    {Control::lblSuit,    "lblSuit",    3, true,  {5400, -120,  735, 1095}, "",               FitsBy::Points},
    {Control::cmdKeep,    "cmdKeep",    3, true,  {5040, 1200,  735,  375}, "Keep",           FitsBy::Caption},
    {Control::lblVal,     "lblVal",     4, true,  {6000,  120,  975, 1095}, "A",              FitsBy::Points},
    {Control::lblSuit,    "lblSuit",    4, true,  {6840, -120,  735, 1095}, "",               FitsBy::Points},
    {Control::cmdKeep,    "cmdKeep",    4, true,  {6480, 1200,  735,  375}, "Keep",           FitsBy::Caption},
    {Control::cmdTrade,   "cmdTrade",   0, false, {3240, 1920, 3015,  375}, "&Trade Cards",   FitsBy::Caption},
    {Control::cmdDealNew, "cmdDealNew", 0, false, { 120, 1920, 1455,  375}, "&Deal New Game", FitsBy::Caption},
    {Control::lblStatus,  "lblStatus",  0, false, { 120, 2400, 7695,  255}, kOpeningStatus,   FitsBy::StatusTexts},
}};
// clang-format on

// The row of a control, or of one of a control array's.
constexpr const ControlRow& Row(Control name, int index = 0) {
  return *std::find_if(kControls.begin(), kControls.end(), [name, index](const ControlRow& row) {
    return row.name == name && row.index == index;
  });
}
constexpr const TwipsBox& BoxOf(Control name, int index = 0) {
  return Row(name, index).box;
}
// Where the controls inside the frame begin, which the frame's caption
// stays above: the first rank label's top-left corner.
constexpr const TwipsBox& FrameContentStart() {
  return BoxOf(Control::lblVal);
}

inline constexpr char kTradingStatus[] = "Trade in as many cards as you like!";
