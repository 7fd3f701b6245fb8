#pragma once

// The card labels' size in points as designed: the rank face and the suit
// face are both set at 48 points, and the window scales them with the rest
// of its layout.
inline constexpr double kCardPoints = 48;
