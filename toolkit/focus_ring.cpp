/*
 * Judges colours for captions and focus rings against what is actually painted around them, and
 * works out where a ring goes. Both judgements start from the nearest widget that fills its
 * background. A caption's colour then follows from palette colours alone, while a ring's is judged
 * from pixels: UnfocusedCanvas supplies an image, the control is painted on it without focus, and
 * only then can JudgedRingColour read it. FillFocusRing draws the result on the real painter.
 */
#include "focus_ring.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "contrast.h"

namespace {

// WCAG's contrast for the parts of a control, and for text.
constexpr double kLeastContrast = 3.0;
constexpr double kTextContrast = 4.5;

// The nearest of control and its ancestors that paints its background.
const QWidget& BackgroundPainter(const QWidget& control) {
  const QWidget* widget = &control;
  while (!widget->isWindow() && !widget->autoFillBackground() && widget->parentWidget() != nullptr)
    widget = widget->parentWidget();
  return *widget;
}

// The luminances of the pixels of unfocused under a ring of the given width
// along the inside of band, and of one pixel on either side of it; outside
// the image, behind's.
std::vector<double> Surroundings(const QImage& unfocused, const QRect& band, int width,
                                 QRgb behind) {
  // A set, so that a flat face of thousands of pixels costs one contrast test per candidate grey.
  std::set<QRgb> colours;
  const QRect outer = band.adjusted(-1, -1, 1, 1);
  // With a width of 2 the hole starts 3 pixels in: two under the ring and one beside it are still
  // read.
  const QRect hole = band.adjusted(width + 1, width + 1, -width - 1, -width - 1);
  for (int y = outer.top(); y <= outer.bottom(); ++y) {
    for (int x = outer.left(); x <= outer.right(); ++x) {
      if (hole.contains(x, y)) continue;
      colours.insert(unfocused.rect().contains(x, y) ? unfocused.pixel(x, y) : behind);
    }
  }
  std::vector<double> luminances;
  for (QRgb colour : colours) luminances.push_back(RelativeLuminance(QColor(colour)));
  return luminances;
}

QColor RingColour(const std::vector<double>& surroundings, const QColor& preferred) {
  const auto weakest = [&surroundings](double luminance) {
    // 21 is the highest WCAG contrast, black on white, so the first surrounding colour can only
    // lower it.
    double least = 21;
    for (double s : surroundings) least = std::min(least, LuminanceContrast(luminance, s));
    return least;
  };
  if (weakest(RelativeLuminance(preferred)) >= kLeastContrast) return preferred;
  int best = 0;
  double bestContrast = 0;
  // Each grey is scored by its worst neighbour, so black and white together lead to a middle grey
  // at about 4.6 : 1. On a tie the darker grey stays.
  for (int grey = 0; grey <= 255; ++grey) {
    const double contrast = weakest(RelativeLuminance(QColor(grey, grey, grey)));
    if (contrast > bestContrast) {
      best = grey;
      bestContrast = contrast;
    }
  }
  return QColor(best, best, best);
}

}  // namespace

QColor PaintedBehind(const QWidget& control) {
  const QWidget& filler = BackgroundPainter(control);
  return filler.palette().color(filler.backgroundRole());
}

QColor CaptionColour(const QWidget& control, QPalette::ColorGroup group, QPalette::ColorRole role) {
  const QPalette& own = control.palette();
  const QWidget& filler = BackgroundPainter(control);
  return CaptionColourOn(own.color(group, role), own.color(group, QPalette::Window),
                         filler.palette().color(filler.backgroundRole()),
                         filler.palette().color(group, filler.foregroundRole()));
}

bool CaptionStandsOut(const QColor& text, const QColor& paired, const QColor& under) {
  // A palette that pairs its text at 3 : 1 needs only 3 : 1 here, while one that pairs it at 12 :
  // 1 needs 4.5.
  return ContrastRatio(text, under) >= std::min(kTextContrast, ContrastRatio(text, paired));
}

QColor CaptionColourOn(const QColor& text, const QColor& paired, const QColor& under,
                       const QColor& theirs) {
  if (CaptionStandsOut(text, paired, under)) return text;
  if (ContrastRatio(theirs, under) >= kTextContrast) return theirs;
  const QColor black(Qt::black), white(Qt::white);
  return ContrastRatio(black, under) >= ContrastRatio(white, under) ? black : white;
}

const QColor& KeptCaptionColour(const QWidget& control, QPalette::ColorGroup group,
                                QPalette::ColorRole role, CaptionColourKept& kept) {
  const QWidget& filler = BackgroundPainter(control);
  // Group and role are packed into one int without collisions, as a role is always below
  // NColorRoles. The reference returned points into kept and changes with its next judgement.
  return kept.Get(control.palette().cacheKey(), filler.palette().cacheKey(),
                  static_cast<int>(group) * QPalette::NColorRoles + static_cast<int>(role),
                  [&] { return CaptionColour(control, group, role); });
}

QRect RoomInsideFocusRing(const QRect& contents, const QRect& bounds) {
  constexpr int kBeside = kFocusRingWidth + kFocusRingGap;
  return contents.intersected(
      bounds.adjusted(kBeside, kFocusRingWidth, -kBeside, -kFocusRingWidth));
}

QRect FocusRingRound(const QRect& text, const QRect& bounds) {
  constexpr int kRoom = kFocusRingWidth + kFocusRingGap;
  // RoomInsideFocusRing leaves only 2 pixels above and below, one less than asked for here, so for
  // such a line the clipping gives up the gap and not the ring.
  return text.adjusted(-kRoom, -kRoom, kRoom, kRoom).intersected(bounds);
}

QRect PushButtonFocusRing(const QStyle& style, const QStyleOptionButton& option,
                          const QWidget* button) {
  return style.subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
}

QImage UnfocusedCanvas(const QWidget& control, const QColor& behind) {
  const qreal ratio = control.devicePixelRatioF();
  QImage unfocused(control.size() * ratio, QImage::Format_RGB32);
  // Lets a painter on the image work in the control's own coordinates while the pixels stay device
  // pixels.
  unfocused.setDevicePixelRatio(ratio);
  unfocused.fill(behind);
  return unfocused;
}

QColor JudgedRingColour(const QWidget& control, const QRect& ring, const QColor& preferred,
                        const QColor& behind, const QImage& unfocused) {
  const qreal ratio = control.devicePixelRatioF();
  const int width = static_cast<int>(std::ceil(kFocusRingWidth * ratio));
  // Rounded outwards so that partly covered pixels count. QRect's right and bottom are inclusive,
  // hence the 1 added and taken off: at a ratio of 1.5, columns 3 to 12 become 4 to 19.
  const QRect band(QPoint(static_cast<int>(std::floor(ring.left() * ratio)),
                          static_cast<int>(std::floor(ring.top() * ratio))),
                   QPoint(static_cast<int>(std::ceil((ring.right() + 1) * ratio)) - 1,
                          static_cast<int>(std::ceil((ring.bottom() + 1) * ratio)) - 1));
  return RingColour(Surroundings(unfocused, band, width, behind.rgb()), preferred);
}

void FillFocusRing(QPainter& painter, const QRect& ring, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRectF inner =
      QRectF(ring).adjusted(kFocusRingWidth, kFocusRingWidth, -kFocusRingWidth, -kFocusRingWidth);
  // The path's default odd-even rule leaves the inner rectangle unfilled, so the caption or face
  // inside the ring is not painted over.
  QPainterPath path;
  path.addRect(QRectF(ring));
  path.addRect(inner);
  painter.fillPath(path, colour);
  painter.restore();
}
