#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

// WCAG 2's relative luminance of a colour, from 0 for black to 1 for white.
inline double RelativeLuminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

// WCAG 2's contrast ratio of two relative luminances, from 1 (the same) to
// 21 (black and white).
inline double LuminanceContrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline double ContrastRatio(const QColor& a, const QColor& b) {
  return LuminanceContrast(RelativeLuminance(a), RelativeLuminance(b));
}
