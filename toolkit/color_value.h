#pragma once

#include <QColor>
#include <cstdint>

// Colours travel through the game as 32-bit values with red in the lowest
// byte, then green, then blue: 0 is black, 255 pure red. The top byte is
// ignored.
inline QColor ColorFromValue(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

inline std::uint32_t ValueFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
         static_cast<std::uint32_t>(rgb.blue()) << 16;
}
