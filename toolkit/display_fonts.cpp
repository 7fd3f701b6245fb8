#include "display_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "caption_font.h"
#include "suit_signs.h"

namespace {

constexpr int kPointSize = 48;

// The Symbol encoding's suit codes and the Unicode signs they draw.
constexpr std::array<std::pair<unsigned char, char16_t>, 4> kSuitSigns{{
    {170, u'\u2660'},  // spade
    {169, u'\u2665'},  // heart
    {167, u'\u2663'},  // club
    {168, u'\u2666'},  // diamond
}};

// The Unicode sign for a suit code; any other code stands for itself.
QChar UnicodeSuit(unsigned char code) {
  for (const auto& [symbolCode, sign] : kSuitSigns) {
    if (symbolCode == code) return QChar(sign);
  }
  return QChar(code);
}

// Whether the font's own face draws every Unicode suit sign. Qt would fall
// back to whichever installed face has a sign, or draw a face's empty box
// (glyph 0) where none has; but a face that stands in has signs of its own
// size and height, which overlap the rank or stick out of the frame, so only
// the face asked for counts.
bool DrawsEverySign(const QFont& font) {
  QString signs;
  for (const auto& [code, sign] : kSuitSigns) signs += QChar(sign);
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

QFont RankFont(double pointSize) {
  // The plain "EB Garamond" family resolves to the 8-point optical cut,
  // which looks spindly at 48 points.
  QFont::insertSubstitutions(
      QStringLiteral("AGaramond"),
      QStringList{QStringLiteral("EB Garamond 12"), QStringLiteral("EB Garamond")});
  QFont font(QStringLiteral("AGaramond"));
  font.setPointSizeF(pointSize);
  font.setStyleHint(QFont::Serif);
  return font;
}

SuitFace SuitFace::Resolve(const QString& family) {
  SuitFace face;
  face.font_ = QFont(family, kPointSize, QFont::Normal);

  // Qt reports a face with a symbol character map under the Symbol writing
  // system. A request for a family that is not installed falls back to the
  // default face instead, which must not count even where it happens to be
  // marked so too.
  const QString resolved = QFontInfo(face.font_).family();
  const QString fallback = QFontInfo(QFont(QStringLiteral("zelmar-no-such-face"))).family();
  if (resolved != fallback &&
      QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Symbol)) {
    face.source_ = Source::SymbolFace;
    return face;
  }

  face.font_ = QFont(QStringLiteral("DejaVu Sans"), kPointSize, QFont::Normal);
  face.source_ = DrawsEverySign(face.font_) ? Source::UnicodeFace : Source::Outlines;
  return face;
}

SuitFace SuitFace::Sized(double pointSize, int labelWidth) const {
  SuitFace sized = *this;
  sized.font_.setPointSizeF(pointSize);
  if (source_ != Source::UnicodeFace) return sized;
  const auto widestSign = [](const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const auto& [code, sign] : kSuitSigns) {
      widest = std::max(widest, metrics.horizontalAdvance(QChar(sign)));
    }
    return widest;
  };
  // Glyph advances do not scale exactly with the size, so the proportional
  // guess is checked and stepped down until every sign fits.
  if (const int widest = widestSign(sized.font_); widest > labelWidth) {
    sized.font_.setPointSizeF(pointSize * static_cast<double>(labelWidth) / widest);
  }
  sized.font_ =
      FitFont(sized.font_, [&](const QFont& font) { return widestSign(font) <= labelWidth; });
  return sized;
}

QString SuitFace::Display(std::string_view bytes) const {
  // A symbol-encoded face draws each code as it stands.
  QString text;
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text += SymbolEncoded() ? QChar(code) : UnicodeSuit(code);
  }
  return text;
}

Label::Painter SuitFace::Painter() const {
  if (source_ == Source::Outlines) return &DrawSuitSigns;
  return {};
}

std::pair<int, int> SuitFace::SignColumns(const QSize& label) const {
  if (source_ == Source::Outlines) {
    const QRectF ink = SuitSignsArea(QRect(QPoint(0, 0), label), 1);
    return {static_cast<int>(std::floor(ink.left())), static_cast<int>(std::ceil(ink.right()))};
  }
  // A label draws its text from its left edge; the ink is where each
  // glyph's outline reaches from there, a pixel wider either side for where
  // hinting puts it.
  const QFontMetricsF metrics(font_);
  double left = label.width();
  double right = 0;
  for (const auto& [code, sign] : kSuitSigns) {
    const QRectF ink =
        metrics.tightBoundingRect(SymbolEncoded() ? QString(QChar(code)) : QString(QChar(sign)));
    left = std::min(left, ink.left());
    right = std::max(right, ink.right());
  }
  return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::ceil(right))};
}
