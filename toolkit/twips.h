#pragma once

#include <QRect>

// The layout is drawn up in twips, 1440 to the inch: 15 to a pixel at 96 dots
// per inch. Widgets are placed in device-independent pixels, so Qt's high-DPI
// scaling enlarges the whole window evenly.
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
  return twips / kTwipsPerPixel;
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}
