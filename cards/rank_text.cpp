#include "rank_text.h"

#include <hb.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace {

// Clear pixels kept between the ink and each edge of the label, which clips
// whatever reaches past it: a fraction of a pixel of ink still colours the
// edge's pixels.
constexpr qreal kMargin = 2;

// HarfBuzz reads the face's tables through the raw font, which has them from
// the very file Qt draws with.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
  const auto* raw = static_cast<const QRawFont*>(userData);
  // Qt 6.4 reads the tag's four characters; from 6.7 on Qt reads the name
  // up to its end, so it ends in a zero.
  const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                        static_cast<char>(tag >> 8), static_cast<char>(tag), '\0'};
  auto* table = new QByteArray(raw->fontTable(name));
  if (table->isEmpty()) {
    delete table;
    return hb_blob_get_empty();
  }
  return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()),
                        HB_MEMORY_MODE_READONLY, table,
                        [](void* data) { delete static_cast<QByteArray*>(data); });
}

// The union of the glyphs' outlines' bounds, around the runs' common origin.
QRectF GlyphBounds(const QList<QGlyphRun>& runs) {
  QRectF ink;
  for (const QGlyphRun& run : runs) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      ink |= run.rawFont().boundingRect(glyphs[i]).translated(positions[i]);
    }
  }
  return ink;
}

// The font under the first name of its family and the family's
// substitutes that is installed. Qt, given a family that is not, would ask
// fontconfig for every fallback of it, and then for those of the substitute
// it finds, before opening that: as much work as opening a face. Where none
// is installed, the font as it is, for Qt to fall back from.
QFont Installed(const QFont& font) {
  const QStringList names = QStringList{font.family()} + QFont::substitutes(font.family());
  const QStringList families = QFontDatabase::families();
  for (const QString& name : names) {
    for (const QString& family : families) {
      // A family that several foundries make is listed once for each, as
      // "Family [Foundry]". Compared in place: a start-up lists some hundred
      // families for each name.
      if (family.startsWith(name, Qt::CaseInsensitive) &&
          (family.size() == name.size() ||
           QStringView(family).sliced(name.size()).startsWith(u" ["))) {
        QFont installed = font;
        installed.setFamily(family);
        return installed;
      }
    }
  }
  return font;
}

}  // namespace

struct RankText::Shaped {
  // Glyph positions are relative to the pen's start on the baseline.
  QList<QGlyphRun> runs;
  qreal advance = 0;
  QRectF ink;
};

struct RankText::Face {
  QFont font;
  // Opened at the first rank shaped: a label is made at the designed size
  // and sized for the table before it is first drawn, and each face Qt
  // opens costs start-up a fontconfig match of its own.
  bool opened = false;
  QRawFont raw;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  QHash<QString, Shaped> shaped;

  ~Face() {
    hb_font_destroy(hbFont);
    hb_face_destroy(hbFace);
  }

  void Open() {
    if (opened) return;
    opened = true;
    raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
      hbFace = hb_face_create_for_tables(&ReferenceTable, &raw, nullptr);
      hbFont = hb_font_create(hbFace);
    }
  }

  // The text in the face's own glyphs with lining figures; nothing when the
  // face lacks a character of it.
  std::optional<Shaped> ShapeLining(const QString& text) const {
    if (hbFont == nullptr) return std::nullopt;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_feature_t lining;
    hb_feature_from_string("lnum", -1, &lining);
    hb_shape(hbFont, buffer, &lining, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    // The HarfBuzz font is left at its default scale, the face's design units.
    const qreal scale = raw.pixelSize() / raw.unitsPerEm();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal x = 0;
    bool complete = true;
    for (unsigned i = 0; i < count; ++i) {
      complete = complete && infos[i].codepoint != 0;
      glyphs.append(infos[i].codepoint);
      positions.append(QPointF(x + places[i].x_offset * scale, -places[i].y_offset * scale));
      x += places[i].x_advance * scale;
    }
    hb_buffer_destroy(buffer);
    if (!complete) return std::nullopt;

    Shaped shaped;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    shaped.runs.append(run);
    shaped.advance = x;
    return shaped;
  }

  // The text as Qt shapes it, with its fallback to other faces.
  Shaped ShapeByQt(const QString& text) const {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped;
    shaped.advance = line.naturalTextWidth();
    for (QGlyphRun run : layout.glyphRuns()) {
      QList<QPointF> positions = run.positions();
      for (QPointF& position : positions) position.ry() -= line.ascent();
      run.setPositions(positions);
      shaped.runs.append(run);
    }
    return shaped;
  }
};

QFont RankFont(double pointSize) {
  // The plain "EB Garamond" family resolves to the 8-point optical cut,
  // which looks spindly at 48 points. The substitution is the process's, so
  // it is made once.
  static const bool substituted = [] {
    QFont::insertSubstitutions(
        QStringLiteral("AGaramond"),
        QStringList{QStringLiteral("EB Garamond 12"), QStringLiteral("EB Garamond")});
    return true;
  }();
  (void)substituted;
  QFont font(QStringLiteral("AGaramond"));
  font.setPointSizeF(pointSize);
  font.setStyleHint(QFont::Serif);
  return font;
}

RankText::RankText(const QFont& font) : face_(std::make_unique<Face>()) {
  face_->font = Installed(font);
}

RankText::~RankText() = default;

std::shared_ptr<const RankText> RankText::Shared(const QFont& font) {
  // Held weakly, so that the shapers and their faces go with the last label
  // and not at the program's exit, after the application object.
  static QHash<QString, std::weak_ptr<const RankText>> shapers;
  std::weak_ptr<const RankText>& held = shapers[font.key()];
  std::shared_ptr<const RankText> shaper = held.lock();
  if (shaper == nullptr) {
    shaper = std::make_shared<const RankText>(font);
    held = shaper;
  }
  return shaper;
}

const RankText::Shaped& RankText::Shape(const QString& text) const {
  if (const auto found = face_->shaped.constFind(text); found != face_->shaped.cend()) {
    return *found;
  }
  face_->Open();
  std::optional<Shaped> lining = face_->ShapeLining(text);
  Shaped shaped = lining ? std::move(*lining) : face_->ShapeByQt(text);
  shaped.ink = GlyphBounds(shaped.runs);
  return *face_->shaped.insert(text, std::move(shaped));
}

void RankText::Draw(QPainter& painter, const QRect& rect, const QString& text) const {
  if (text.isEmpty()) return;
  const Shaped& shaped = Shape(text);
  const QRectF room = QRectF(rect).adjusted(kMargin, kMargin, -kMargin, -kMargin);

  // Flush right and at the top as a plain label sets it, moved in only as
  // far as the ink needs. A rank too wide for the label ("10" in a broad
  // face) is narrowed rather than made smaller, so that its figures keep the
  // height of the letters.
  qreal squeeze = 1;
  qreal x = rect.right() + 1 - shaped.advance;
  if (shaped.ink.width() > room.width()) {
    squeeze = room.width() / shaped.ink.width();
    x = room.left() - shaped.ink.left() * squeeze;
  } else {
    x = std::clamp(x, room.left() - shaped.ink.left(), room.right() - shaped.ink.right());
  }
  qreal baseline = rect.top() + QFontMetricsF(face_->font).ascent();
  if (shaped.ink.height() <= room.height()) {
    baseline =
        std::clamp(baseline, room.top() - shaped.ink.top(), room.bottom() - shaped.ink.bottom());
  }

  painter.save();
  painter.translate(x, baseline);
  painter.scale(squeeze, 1);
  for (const QGlyphRun& run : shaped.runs) painter.drawGlyphRun(QPointF(0, 0), run);
  painter.restore();
}
