#include "suit_face.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "card_points.h"
#include "fit_font.h"
#include "suit_table.h"

namespace {

// A face's font at the cards' designed size.
QFont CardFont(const QString& family) {
  QFont font(family);
  font.setPointSizeF(kCardPoints);
  font.setWeight(QFont::Normal);
  return font;
}

// The Unicode sign for a suit code; any other code stands for itself.
QChar UnicodeSuit(unsigned char code) {
  const SuitSign* sign = FindSuitSign(QChar(code));
  return sign != nullptr ? QChar(sign->unicode) : QChar(code);
}

// Whether the font's own face draws every Unicode suit sign. Qt would fall
// back to whichever installed face has a sign, or draw a face's empty box
// (glyph 0) where none has; but a face that stands in has signs of its own
// size and height, which overlap the rank or stick out of the frame, so only
// the face asked for counts.
bool DrawsEverySign(const QFont& font) {
  // Where no face is found at all, Qt lays text out in a stand-in whose raw
  // font has no family: asking it for one dies of a null pointer.
  if (QFontInfo(font).family().isEmpty()) return false;
  QString signs;
  for (const SuitSign& sign : SuitSigns()) signs += QChar(sign.unicode);
  QTextLayout layout(signs, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  qsizetype drawn = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (run.rawFont().familyName() != font.family()) return false;
    for (const quint32 glyph : run.glyphIndexes()) {
      if (glyph == 0) return false;
      ++drawn;
    }
  }
  return drawn == signs.size();
}

}  // namespace

SuitFace SuitFace::Named(const QString& family) {
  SuitFace face;
  face.font_ = CardFont(family);
  return face;
}

void SuitFace::Settle() const {
  if (source_) return;
  // Qt reports a face with a symbol character map under the Symbol writing
  // system. A request for a family that is not installed falls back to the
  // default face instead, which must not count even where it happens to be
  // marked so too. An unknown family falls back to the desktop's default
  // face, as the application's font has it.
  const QString resolved = QFontInfo(font_).family();
  const QString fallback = QFontInfo(QGuiApplication::font()).family();
  if (resolved != fallback &&
      QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Symbol)) {
    source_ = Source::SymbolFace;
    return;
  }
  const double pointSize = font_.pointSizeF();
  font_ = CardFont(QStringLiteral("DejaVu Sans"));
  font_.setPointSizeF(pointSize);
  source_ = DrawsEverySign(font_) ? Source::UnicodeFace : Source::Outlines;
}

SuitFace SuitFace::Sized(double pointSize, int labelWidth) const {
  SuitFace sized = *this;
  sized.font_.setPointSizeF(pointSize);
  if (sized.SignSource() != Source::UnicodeFace) return sized;
  const auto widestSign = [](const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const SuitSign& sign : SuitSigns()) {
      widest = std::max(widest, metrics.horizontalAdvance(QChar(sign.unicode)));
    }
    return widest;
  };
  // Glyph advances do not scale exactly with the size, so the proportional
  // guess is checked and stepped down until every sign fits.
  if (const int widest = widestSign(sized.font_); widest > labelWidth) {
    sized.font_.setPointSizeF(pointSize * static_cast<double>(labelWidth) / widest);
  }
  sized.font_ = FitFont(sized.font_, [&](const QFont& font) {
    return Filling(QSize(widestSign(font), 0), QSize(labelWidth, 0));
  });
  return sized;
}

QString SuitFace::Display(std::string_view bytes) const {
  // A symbol-encoded face draws each code as it stands.
  Settle();
  QString text;
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text += SymbolEncoded() ? QChar(code) : UnicodeSuit(code);
  }
  return text;
}

std::pair<int, int> SuitFace::SignColumns(const QSize& label) const {
  if (SignSource() == Source::Outlines) {
    const QRectF ink = SuitSignsArea(QRect(QPoint(0, 0), label), 1);
    return {static_cast<int>(std::floor(ink.left())), static_cast<int>(std::ceil(ink.right()))};
  }
  // A label draws its text from its left edge; the ink is where each
  // glyph's outline reaches from there, a pixel wider either side for where
  // hinting puts it.
  const QFontMetricsF metrics(font_);
  double left = label.width();
  double right = 0;
  for (const SuitSign& sign : SuitSigns()) {
    const QRectF ink = metrics.tightBoundingRect(
        QString(SymbolEncoded() ? QChar(sign.code) : QChar(sign.unicode)));
    left = std::min(left, ink.left());
    right = std::max(right, ink.right());
  }
  return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::ceil(right)) + 1};
}
