#include "suit_outlines.h"

#include <QPolygonF>
#include <initializer_list>

namespace {

// Two lobes above a point, as wide as it is high.
QPainterPath Lobes() {
  QPainterPath path;
  path.moveTo(0.5, 0.97);
  path.cubicTo(0.38, 0.78, 0.02, 0.58, 0.02, 0.3);
  path.cubicTo(0.02, 0.12, 0.14, 0.03, 0.28, 0.03);
  path.cubicTo(0.39, 0.03, 0.47, 0.1, 0.5, 0.2);
  path.cubicTo(0.53, 0.1, 0.61, 0.03, 0.72, 0.03);
  path.cubicTo(0.86, 0.03, 0.98, 0.12, 0.98, 0.3);
  path.cubicTo(0.98, 0.58, 0.62, 0.78, 0.5, 0.97);
  path.closeSubpath();
  return path;
}

// The flared foot under a spade and a club.
QPainterPath Stem() {
  QPainterPath path;
  path.moveTo(0.5, 0.55);
  path.quadTo(0.53, 0.88, 0.72, 0.98);
  path.lineTo(0.28, 0.98);
  path.quadTo(0.47, 0.88, 0.5, 0.55);
  path.closeSubpath();
  return path;
}

// The pieces as one shape. Each piece is turned to run the same way round,
// so that under the winding rule their overlaps stay filled; a boolean union
// instead leaves pieces that meet edge to edge, and antialiasing shows the
// seams.
QPainterPath Joined(std::initializer_list<QPainterPath> pieces) {
  QPainterPath shape;
  shape.setFillRule(Qt::WindingFill);
  for (const QPainterPath& piece : pieces) {
    const QPolygonF outline = piece.toFillPolygon();
    qreal twiceArea = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) {
      const QPointF& a = outline[i];
      const QPointF& b = outline[(i + 1) % outline.size()];
      twiceArea += a.x() * b.y() - b.x() * a.y();
    }
    shape.addPath(twiceArea < 0 ? piece.toReversed() : piece);
  }
  return shape;
}

QPainterPath Circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

}  // namespace

QPainterPath HeartOutline() {
  return Lobes();
}

QPainterPath SpadeOutline() {
  // A heart upside down over the upper four fifths, on a stem.
  return Joined({QTransform(1, 0, 0, -0.8, 0, 0.8).map(Lobes()), Stem()});
}

QPainterPath ClubOutline() {
  constexpr qreal r = 0.2;
  return Joined({Circle({0.5, 0.24}, r), Circle({0.25, 0.56}, r), Circle({0.75, 0.56}, r),
                 Circle({0.5, 0.5}, 0.12), Stem()});
}

// A lozenge with slightly hollow sides, taller than wide.
QPainterPath DiamondOutline() {
  QPainterPath path;
  path.moveTo(0.5, 0.0);
  path.quadTo(0.64, 0.28, 0.86, 0.5);
  path.quadTo(0.64, 0.72, 0.5, 1.0);
  path.quadTo(0.36, 0.72, 0.14, 0.5);
  path.quadTo(0.36, 0.28, 0.5, 0.0);
  path.closeSubpath();
  return path;
}
