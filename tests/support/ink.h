#pragma once

// Where a picture differs from the same picture without what was drawn on it.

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>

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

// How far pixel lies from background towards colour, from 0 to 1: the share
// of the pixel that a shape antialiased in colour covers.
inline double Coverage(QRgb pixel, QRgb background, QRgb colour) {
  const int dr = qRed(colour) - qRed(background);
  const int dg = qGreen(colour) - qGreen(background);
  const int db = qBlue(colour) - qBlue(background);
  const double along = (qRed(pixel) - qRed(background)) * dr +
                       (qGreen(pixel) - qGreen(background)) * dg +
                       (qBlue(pixel) - qBlue(background)) * db;
  return std::clamp(along / (dr * dr + dg * dg + db * db), 0.0, 1.0);
}

// The pixels of image that a shape drawn in colour on background covers at
// least half of: the shape's outline as the eye sees it, without the
// antialiased fringe.
inline Ink CoveredInk(const QImage& image, QRgb background, QRgb colour) {
  Ink ink;
  ink.mask = QImage(image.size(), QImage::Format_Grayscale8);
  ink.mask.fill(255);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Coverage(image.pixel(x, y), background, colour) < 0.5) continue;
      ink.mask.setPixel(x, y, qRgb(0, 0, 0));
      ink.bounds |= QRect(x, y, 1, 1);
      ++ink.count;
    }
  }
  return ink;
}

// Whether pixel is colour blended over behind, as antialiasing leaves an
// edge that covers part of a pixel: within a step of rounding of
// behind + c * (colour - behind) for some c from 0 to 1.
inline bool BlendOf(QRgb pixel, QRgb behind, QRgb colour) {
  const double c = Coverage(pixel, behind, colour);
  const auto near = [c](int found, int under, int over) {
    return std::abs(found - (under + c * (over - under))) <= 2.5;
  };
  return near(qRed(pixel), qRed(behind), qRed(colour)) &&
         near(qGreen(pixel), qGreen(behind), qGreen(colour)) &&
         near(qBlue(pixel), qBlue(behind), qBlue(colour));
}
