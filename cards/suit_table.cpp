#include "suit_table.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>

#include "card.h"
#include "suit_outlines.h"

namespace {

// The sign's distance from the edges of its label, which clips it: about
// the room a Symbol face's sign leaves.
constexpr qreal kMargin = 4;

// The square the i-th of count signs is drawn in: side by side in equal
// squares, as large as the label allows, each set towards the right, away
// from the rank that overlaps the label's left edge, but clear of the right
// edge too.
QRectF SignSquare(const QRect& rect, qsizetype count, qsizetype i) {
  const qreal cell = rect.width() / static_cast<qreal>(count);
  const qreal side = std::min(cell, static_cast<qreal>(rect.height())) - 2 * kMargin;
  return QRectF(rect.left() + (i + 1) * cell - side - kMargin / 2,
                rect.top() + (rect.height() - side) / 2, side, side);
}

}  // namespace

const std::array<SuitSign, 4>& SuitSigns() {
  static const std::array<SuitSign, 4> signs{{
      {kSuitSymbolCodes[0], u'\u2660', &SpadeOutline},
      {kSuitSymbolCodes[1], u'\u2665', &HeartOutline},
      {kSuitSymbolCodes[2], u'\u2663', &ClubOutline},
      {kSuitSymbolCodes[3], u'\u2666', &DiamondOutline},
  }};
  return signs;
}

const SuitSign* FindSuitSign(QChar c) {
  for (const SuitSign& sign : SuitSigns()) {
    if (c.unicode() == sign.code || c.unicode() == sign.unicode) return &sign;
  }
  return nullptr;
}

QPainterPath SuitSignPath(QChar sign) {
  const SuitSign* suit = FindSuitSign(sign);
  return suit != nullptr ? suit->outline() : QPainterPath();
}

QRectF SuitSignsArea(const QRect& rect, qsizetype count) {
  QRectF area;
  for (qsizetype i = 0; i < count; ++i) area |= SignSquare(rect, count, i);
  return area;
}

void DrawSuitSigns(QPainter& painter, const QRect& rect, const QString& text) {
  if (text.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QRectF square = SignSquare(rect, text.size(), i);
    const QPainterPath path = SuitSignPath(text[i]);
    if (path.isEmpty()) {
      painter.drawText(square, Qt::AlignCenter, QString(text[i]));
      continue;
    }
    const QTransform place = QTransform::fromScale(square.width(), square.height()) *
                             QTransform::fromTranslate(square.left(), square.top());
    painter.fillPath(place.map(path), painter.pen().color());
  }
  painter.restore();
}
