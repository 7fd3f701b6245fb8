#pragma once

#include <cstdint>

class QWidget;

// The window's colour dialog. Write Color (a 32-bit colour value, red in the
// lowest byte) and Flags, call ShowColor, then read Color back: the colour
// the player confirmed, or after a cancel the colour written before.
//
// The chooser itself is Qt's own colour dialog, made when ShowColor opens it
// rather than with the window, so that a start-up does not pay for it. Its
// colour grids tell a screen reader each colour in words, cell by cell
// (colour_well_accessible.h).
class CommonDialog {
 public:
  // Opens the chooser at Color; without it the chooser opens at white.
  static constexpr std::int32_t kRgbInit = 1;

  explicit CommonDialog(QWidget* owner) : owner_(owner) {}
  virtual ~CommonDialog() = default;

  std::int32_t Flags = 0;
  std::uint32_t Color = 0;

  // Modal to the owner; returns once the player confirms or cancels. A
  // cancel is not an error. Virtual, so that a test can put a scripted
  // player in the chooser's place.
  virtual void ShowColor();

 private:
  QWidget* owner_;
};
