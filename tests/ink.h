#pragma once

// Where a picture differs from the same picture without what was drawn on it.

#include <QImage>
#include <QRect>

// The pixels where image differs from background, both of one size.
struct Ink {
  QImage mask;  // black where inked, white elsewhere
  QRect bounds;
  int count = 0;
};

inline Ink InkOf(const QImage& image, const QImage& background) {
  Ink ink;
  ink.mask = QImage(image.size(), QImage::Format_Grayscale8);
  ink.mask.fill(255);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == background.pixel(x, y)) continue;
      ink.mask.setPixel(x, y, qRgb(0, 0, 0));
      ink.bounds |= QRect(x, y, 1, 1);
      ++ink.count;
    }
  }
  return ink;
}

inline bool Inked(const Ink& ink, int x, int y) {
  return qGray(ink.mask.pixel(x, y)) == 0;
}
