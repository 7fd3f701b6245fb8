#include "card_ink.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "card_face.h"

namespace {

// Two pixels, so that at least one is solid all round: an edge that falls
// inside a pixel leaves the pixel next to it only partly covered.
constexpr int kOutlineWidth = 2;

}  // namespace

void DrawCardInk(QPainter& painter, const QWidget& label,
                 const std::function<void(QPainter&)>& draw) {
  const QColor ink = label.palette().color(label.foregroundRole());
  const QColor face = CardFace::Colour();
  if (ContrastRatio(ink, face) >= kReadableContrast) {
    draw(painter);
    return;
  }
  // The label's own palette holds its ForeColor; the colours around the
  // card are its parent's.
  const QPalette& around =
      label.parentWidget() != nullptr ? label.parentWidget()->palette() : label.palette();
  const QColor text = around.color(QPalette::WindowText);
  const QColor window = around.color(QPalette::Window);
  const QColor outline = ContrastRatio(text, face) >= ContrastRatio(window, face) ? text : window;

  // The ink is drawn on a layer of its own, which is then laid down in the
  // outline's colour at every offset up to the outline's width and in its
  // own on top: the outline follows whatever shape the ink has, a face's
  // glyph, a drawn sign or a shaped rank, antialiased edges and all.
  const qreal ratio = painter.device()->devicePixelRatioF();
  QImage layer(label.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(ratio);
  layer.fill(Qt::transparent);
  {
    QPainter inked(&layer);
    inked.setRenderHints(painter.renderHints());
    inked.setFont(label.font());
    inked.setPen(ink);
    draw(inked);
  }
  QImage rim = layer;
  {
    QPainter tinted(&rim);
    tinted.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinted.fillRect(QRect(QPoint(0, 0), label.size()), outline);
  }
  for (int dy = -kOutlineWidth; dy <= kOutlineWidth; ++dy) {
    for (int dx = -kOutlineWidth; dx <= kOutlineWidth; ++dx) {
      if (dx * dx + dy * dy <= kOutlineWidth * kOutlineWidth) {
        painter.drawImage(QPointF(dx, dy), rim);
      }
    }
  }
  painter.drawImage(QPointF(0, 0), layer);
}
