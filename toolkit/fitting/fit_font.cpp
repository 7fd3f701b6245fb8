#include "fit_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

constexpr double kPointStep = 0.25;
constexpr double kSmallestPoints = 1.0;

bool InPixels(const QFont& font) {
  return font.pointSizeF() <= 0;
}

// A count of steps that may be beyond an int's range (a font of a billion
// points has four billion quarter points), as the nearest int.
int SaturatedSteps(double steps) {
  if (!(steps < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (!(steps > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(steps);
}

// How many steps a font has below its own size.
int StepsBelow(const QFont& font) {
  if (InPixels(font)) return font.pixelSize() - 1;
  return SaturatedSteps(std::floor((font.pointSizeF() - kSmallestPoints) / kPointStep + 1e-9));
}

// The font at the largest of its steps that is no larger than
// kLargestFittedPixels: the font itself where it is no larger. Points are
// turned into pixels at the logical dots per inch that Qt sizes fonts at,
// the primary screen's.
QFont WithinLargestFitted(const QFont& font) {
  if (InPixels(font)) {
    if (font.pixelSize() <= kLargestFittedPixels) return font;
    QFont largest = font;
    largest.setPixelSize(static_cast<int>(kLargestFittedPixels));
    return largest;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96;
  const double largestPoints = kLargestFittedPixels * 72 / dpi;
  const double points = font.pointSizeF();
  if (points <= largestPoints) return font;
  // On the font's own steps where they can still be told apart in a double
  // (up to some 10^15 points), and otherwise the nearest quarter point.
  double stepped = points - kPointStep * std::ceil((points - largestPoints) / kPointStep);
  if (!(stepped > 0 && stepped <= largestPoints)) {
    stepped = std::floor(largestPoints / kPointStep) * kPointStep;
  }
  QFont largest = font;
  largest.setPointSizeF(stepped);
  return largest;
}

}  // namespace

QFont FontStepsDown(const QFont& font, int steps) {
  QFont stepped = font;
  if (InPixels(font)) {
    stepped.setPixelSize(font.pixelSize() - steps);
  } else {
    stepped.setPointSizeF(font.pointSizeF() - steps * kPointStep);
  }
  return stepped;
}

int StepsToFraction(const QFont& font, double fraction) {
  const double size = InPixels(font) ? font.pixelSize() : font.pointSizeF() / kPointStep;
  // The tolerance keeps a size that is exactly the fraction on the right side.
  return std::min(StepsBelow(font), SaturatedSteps(std::floor(size * (1 - fraction) + 1e-9)));
}

double Filling(const QSize& needed, const QSize& room) {
  const auto along = [](int length, int roomLength) {
    if (roomLength > 0) return static_cast<double>(length) / roomLength;
    return length <= roomLength ? 0.0 : std::numeric_limits<double>::infinity();
  };
  return std::max(along(needed.width(), room.width()), along(needed.height(), room.height()));
}

QFont FitFont(const QFont& desired, const std::function<double(const QFont&)>& filling,
              double unevenness) {
  const QFont font = WithinLargestFitted(desired);
  const int below = StepsBelow(font);
  if (below <= 0) return font;
  // Qt opens a face at a whole number of pixels, so that a few of the
  // quarter-point steps draw and measure alike: each size in pixels is
  // measured once.
  std::map<int, double> byPixels;
  const auto measure = [&](const QFont& f) {
    const auto [at, added] = byPixels.try_emplace(QFontInfo(f).pixelSize());
    if (added) at->second = filling(f);
    return at->second;
  };
  const double filled = measure(font);
  if (filled <= 1) return font;
  const auto fits = [&](int steps) { return measure(FontStepsDown(font, steps)) <= 1; };
  const double size = InPixels(font) ? font.pixelSize() : font.pointSizeF() / kPointStep;
  // The size at which the caption would fill its room exactly, were its
  // lengths in proportion to the size, and the largest step that may fit
  // there; in a room of no length, from the top.
  int steps = 1;
  if (std::isfinite(filled)) {
    steps = std::clamp(static_cast<int>(std::floor(size - size / filled + 1e-9)), 1, below);
  }
  // The steps known not to fit besides the font's own size, 0: those from
  // first to last.
  int first = 0;
  int last = 0;
  if (!fits(steps)) {
    if (steps < below) {
      // Smaller, down to the first step that fits.
      first = steps;
      while (++steps < below && !fits(steps)) {
      }
      if (steps == below) return FontStepsDown(font, below);
      last = steps - 1;
    } else {
      // The estimate was already the smallest step: up from it, since a
      // caption so far from proportional may still fit above it.
      last = below;
      while (--steps >= 1 && !fits(steps)) {
      }
      if (steps < 1) return FontStepsDown(font, below);
      first = steps + 1;
    }
  }
  // Larger, while one of the steps above that lie within the unevenness of
  // the one found fits too.
  const int uneven = static_cast<int>(std::ceil(unevenness / (InPixels(font) ? 1 : kPointStep)));
  for (int above = steps - 1; above >= 1 && above >= steps - 1 - uneven; --above) {
    if (above >= first && above <= last) continue;
    if (fits(above)) steps = above;
  }
  return FontStepsDown(font, steps);
}
