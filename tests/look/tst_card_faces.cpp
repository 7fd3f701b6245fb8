// The card labels as they are drawn, under whatever fonts are installed: run
// once per private font set (FONTCONFIG_FILE, named by ZELMAR_FONT_SET). Each
// rank fits inside its label, flush right, and is drawn in its ForeColor, the
// figures stand as high as the K and on its baseline, a character the rank
// face lacks comes from another face and stands on that baseline too, and the
// four suit signs are four different shapes: a face's own glyphs where the
// set has a face with them, and otherwise drawn signs, each with its suit's
// shape, solid and in its label's ForeColor; ink that would vanish into the
// face is outlined, as sharp at any pixel ratio as ink drawn straight; all
// measured from the drawn pixels. Screenshots of the window go to ZELMAR_SHOTS.

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "card_face.h"
#include "card_ink.h"
#include "color_value.h"
#include "desktop_palettes.h"
#include "form1.h"
#include "ink.h"
#include "rank_text.h"
#include "rigged_random.h"
#include "shown_texts.h"
#include "test_cards.h"

namespace {

// What each font set is expected to resolve to.
struct FontSet {
  QStringList present;  // families the set has
  QStringList absent;   // families it must not have
  SuitFace::Source suits;
  QString signFace;  // the face whose own glyphs the suit labels show, if any
};

const std::map<QString, FontSet>& FontSets() {
  static const std::map<QString, FontSet> sets{
      {"all",
       {{"EB Garamond 12", "DejaVu Sans", "Standard Symbols PS"},
        {},
        SuitFace::Source::SymbolFace,
        "Standard Symbols PS"}},
      {"dejavu",
       {{"DejaVu Sans", "DejaVu Serif"},
        {"EB Garamond 12", "Standard Symbols PS"},
        SuitFace::Source::UnicodeFace,
        "DejaVu Sans"}},
      {"ebgaramond",
       {{"EB Garamond 12"},
        {"DejaVu Sans", "Standard Symbols PS"},
        SuitFace::Source::Outlines,
        {}}},
      {"no_garamond",
       {{"DejaVu Sans", "Standard Symbols PS"},
        {"EB Garamond 12"},
        SuitFace::Source::UnicodeFace,
        "DejaVu Sans"}},
      {"urw",
       {{"Nimbus Roman", "Standard Symbols PS"},
        {"EB Garamond 12", "DejaVu Sans"},
        SuitFace::Source::Outlines,
        {}}},
      // The tests' own Symbol face, whose hinting moves a large sign's
      // sides a pixel past its measured bounds (tests/support/fonts).
      {"hinted",
       {{"EB Garamond 12", "DejaVu Sans", "Symbol"},
        {"Standard Symbols PS"},
        SuitFace::Source::SymbolFace,
        "Symbol"}},
  };
  return sets;
}

QString FontSetName() {
  return qEnvironmentVariable("ZELMAR_FONT_SET");
}

// The rows an inked stretch of columns spans: one glyph, where glyphs do not
// touch.
struct Segment {
  int left, right, top, bottom;
};

std::vector<Segment> Segments(const Ink& ink) {
  std::vector<Segment> segments;
  for (int x = 0; x < ink.mask.width(); ++x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < ink.mask.height(); ++y) {
      if (!Inked(ink, x, y)) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    if (top < 0) continue;
    if (!segments.empty() && segments.back().right == x - 1) {
      Segment& s = segments.back();
      s = {s.left, x, std::min(s.top, top), std::max(s.bottom, bottom)};
    } else {
      segments.push_back({x, x, top, bottom});
    }
  }
  return segments;
}

// Where a rank label's ink may lie: all but the clear margin along each edge.
QRect RankRoom(const QWidget* label) {
  constexpr int kMargin = 2;
  return label->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

// Every rank's caption, 2 to ace.
std::vector<std::string> Ranks() {
  std::vector<std::string> ranks;
  for (int value = 2; value <= 14; ++value) ranks.push_back(RankCaption(value));
  return ranks;
}

// The suits by Suit, 1..4, with their names.
struct Suit {
  const char* name;
  int suit;
};
constexpr Suit kSuits[] = {{"spade", 1}, {"heart", 2}, {"club", 3}, {"diamond", 4}};

// What a suit's shape has, as SignShape measures it.
struct ShapeFeatures {
  double widestFrom, widestTo;  // where its widest rows lie, 0 top to 1 bottom
  bool pointAtTop, pointAtBottom, notchAtTop, threeLobes, stemWithFoot;
};

struct Run {
  int left, right;
};

// A sign's ink row by row, from its top row to its bottom row: the stretches
// of inked pixels in each, and what its shape has.
class SignShape {
 public:
  explicit SignShape(const Ink& ink) {
    for (int y = ink.bounds.top(); y <= ink.bounds.bottom(); ++y) {
      std::vector<Run>& row = rows_.emplace_back();
      for (int x = ink.bounds.left(); x <= ink.bounds.right(); ++x) {
        if (!Inked(ink, x, y)) continue;
        if (!row.empty() && row.back().right == x - 1) {
          row.back().right = x;
        } else {
          row.push_back({x, x});
        }
      }
      widest_ = std::max(widest_, Width(static_cast<int>(rows_.size()) - 1));
    }
  }

  int Rows() const { return static_cast<int>(rows_.size()); }
  int Width(int r) const {
    return rows_[r].empty() ? 0 : rows_[r].back().right - rows_[r].front().left + 1;
  }
  // How far down the ink row r is, from 0 at the top to 1 at the bottom.
  double Height(int r) const { return r / static_cast<double>(Rows() - 1); }
  // The mean height of the rows nearly as wide as the widest.
  double WidestAt() const {
    double sum = 0;
    int count = 0;
    for (int r = 0; r < Rows(); ++r) {
      if (Width(r) * 20 < widest_ * 19) continue;
      sum += Height(r);
      ++count;
    }
    return sum / count;
  }
  // Whether the ink narrows to a point in the top or bottom tenth of its
  // height: no row there is wider than a quarter of the widest.
  bool PointAt(double from, double to) const {
    for (int r = 0; r < Rows(); ++r) {
      if (Height(r) >= from && Height(r) <= to && Width(r) * 4 > widest_) return false;
    }
    return true;
  }
  bool PointAtTop() const { return PointAt(0, 0.1); }
  bool PointAtBottom() const { return PointAt(0.9, 1); }
  // The most pieces a row between from and to splits into, counting only the
  // gaps of at least a twentieth of the widest row as clear.
  int MostPieces(double from, double to) const {
    int most = 0;
    for (int r = 0; r < Rows(); ++r) {
      if (Height(r) < from || Height(r) > to || rows_[r].empty()) continue;
      int pieces = 1;
      for (std::size_t i = 1; i < rows_[r].size(); ++i) {
        pieces += (rows_[r][i].left - rows_[r][i - 1].right - 1) * 20 >= widest_;
      }
      most = std::max(most, pieces);
    }
    return most;
  }
  // Two lobes side by side with a notch between them in the top quarter.
  bool NotchAtTop() const { return MostPieces(0, 0.25) == 2; }
  // Three lobes: a round one on top, narrowing to a waist (by at least a
  // twentieth of the widest row) above the widest rows, and two side by side
  // below them with a stem between.
  bool ThreeLobes() const {
    const double widest = WidestAt();
    bool waist = false;
    int top = 0;
    for (int r = 0; r < Rows() && Height(r) < widest; ++r) {
      top = std::max(top, Width(r));
      waist = waist || (top - Width(r)) * 20 >= widest_;
    }
    return waist && MostPieces(widest, 1) >= 3;
  }
  // Below the widest part, a stem narrower than a fifth of the widest row
  // that flares into a foot at least three tenths as wide.
  bool StemWithFoot() const {
    const double widest = WidestAt();
    int narrowest = widest_;
    for (int r = 0; r < Rows(); ++r) {
      if (Height(r) <= widest) continue;
      narrowest = std::min(narrowest, Width(r));
      if (narrowest * 5 <= widest_ && Width(r) * 10 >= widest_ * 3) return true;
    }
    return false;
  }

  // Each row's width, and after a slash how many stretches it has where
  // more than one.
  QString Profile() const {
    QStringList widths;
    for (int r = 0; r < Rows(); ++r) {
      widths << QString::number(Width(r)) +
                    (rows_[r].size() > 1 ? QStringLiteral("/%1").arg(rows_[r].size()) : QString());
    }
    return widths.join(' ');
  }

 private:
  std::vector<std::vector<Run>> rows_;
  int widest_ = 0;
};

// The background pixels (less than a quarter inked) that ink surrounds on
// every side: those that no path of pixels less than half inked joins to the
// image's edge. Where two pieces of a shape meet at a pixel's corner, that
// pixel is about half inked and counts neither way.
int EnclosedBackground(const QImage& image, QRgb background, QRgb colour) {
  const int w = image.width(), h = image.height();
  std::vector<char> outside(static_cast<std::size_t>(w * h), 0);
  std::vector<QPoint> open;
  const auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    char& seen = outside[static_cast<std::size_t>(y * w + x)];
    if (seen || Coverage(image.pixel(x, y), background, colour) >= 0.5) return;
    seen = 1;
    open.push_back({x, y});
  };
  for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
  for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
  while (!open.empty()) {
    const QPoint p = open.back();
    open.pop_back();
    reach(p.x() - 1, p.y());
    reach(p.x() + 1, p.y());
    reach(p.x(), p.y() - 1);
    reach(p.x(), p.y() + 1);
  }
  int enclosed = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      enclosed += !outside[static_cast<std::size_t>(y * w + x)] &&
                  Coverage(image.pixel(x, y), background, colour) < 0.25;
    }
  }
  return enclosed;
}

// The rows of text's ink drawn by Qt on one baseline in font.
std::pair<int, int> InkRows(const QFont& font, const QString& text) {
  QImage blank(200, 120, QImage::Format_RGB32);
  blank.fill(Qt::white);
  QImage image = blank;
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(20, 90), text);
  }
  const Ink ink = InkOf(image, blank);
  return {ink.bounds.top(), ink.bounds.bottom()};
}

// The columns of a table of suit labels: a suit's code and the label's size,
// its own where the size is not valid.
void AddSuitColumns() {
  QTest::addColumn<int>("suit");
  QTest::addColumn<QSize>("size");
}

// One row for each suit's code at each label size; more gives the row's
// further columns.
void AddSuitRows(const QList<QSize>& sizes,
                 const std::function<void(QTestData&, const Suit&)>& more = {}) {
  for (const QSize size : sizes) {
    for (const Suit& suit : kSuits) {
      QTestData& row =
          size.isValid() ? QTest::addRow("%s, %dx%d label", suit.name, size.width(), size.height())
                         : QTest::addRow("%s", suit.name);
      row << suit.suit << size;
      if (more) more(row, suit);
    }
  }
}

// Suit labels are drawn at their own size and at one large enough for every
// feature of a shape to be many pixels across.
const QList<QSize> kSignSizes = {QSize(), QSize(240, 240)};

}  // namespace

Q_DECLARE_METATYPE(ShapeFeatures)

class TestCardFaces : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void fontSetInEffect();
  void ranksFitTheirLabels_data();
  void ranksFitTheirLabels();
  void rankInItsForeColor();
  void missingCharacterFromAnotherFace();
  void fallbackRankStandsLikeTheOthers();
  void figuresStandLikeTheKing_data();
  void figuresStandLikeTheKing();
  void fourDifferentSuitSigns();
  void inkNeverTouches_data();
  void inkNeverTouches();
  void outlineSignShapes_data();
  void outlineSignShapes();
  void outlineSignsAreSolid_data();
  void outlineSignsAreSolid();
  void outlineSignsInTheirForeColor_data();
  void outlineSignsInTheirForeColor();
  void signsInTheFacesOwnGlyphs_data();
  void signsInTheFacesOwnGlyphs();
  void inkOutlinedWhereItWouldVanish_data();
  void inkOutlinedWhereItWouldVanish();
  void outlinedInkAtThePixelRatio_data();
  void outlinedInkAtThePixelRatio();
  void screenshots();

 private:
  // Where column k's rank may stand, in its label's coordinates: from the
  // label's left edge, or the last column the sign of the column before may
  // ink, to the label's right edge, or the first column its own sign may
  // ink, as the suit face tells them. The signs' pixels are measured in
  // inkNeverTouches.
  std::pair<int, int> RankEdges(int k);
  // Column 0's suit label showing code in colour, resized to size (where
  // given), as drawn: the image and the colour around the sign.
  struct Drawn {
    QImage image;
    QRgb background;
  };
  Drawn Sign(int suit, std::uint32_t colour, QSize size = {});

  // Column k's rank label showing rank, in black, as drawn.
  QImage Rank(int k, const char* rank);
  Ink RankInk(int k, const char* rank);
  // The ink of column k's rank label showing text, which a caption's bytes
  // could not give.
  Ink TextInk(int k, const QString& text);

  RiggedRandom random_;
  SuitFace suitFace_ = SuitFace::Named();
  std::unique_ptr<Form1> form_;
};

void TestCardFaces::initTestCase() {
  QVERIFY2(FontSets().count(FontSetName()), "ZELMAR_FONT_SET names no known font set");
  random_.Queue(HandFromText("TS 2H 3C 4D 5S"));
  form_ = std::make_unique<Form1>(random_, suitFace_);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestCardFaces::fontSetInEffect() {
  const FontSet& set = FontSets().at(FontSetName());
  // A family that two foundries have comes with the foundry's name after it.
  const auto installed = [families = QFontDatabase::families()](const QString& family) {
    return std::any_of(families.begin(), families.end(),
                       [&family](const QString& f) { return f.startsWith(family); });
  };
  for (const QString& family : set.present) QVERIFY2(installed(family), qPrintable(family));
  for (const QString& family : set.absent) QVERIFY2(!installed(family), qPrintable(family));
  QCOMPARE(suitFace_.SignSource(), set.suits);

  qInfo("%s: ranks in %s, suits from %s", qPrintable(FontSetName()),
        qPrintable(QRawFont::fromFont(form_->lblVal[0]->font()).familyName()),
        suitFace_.SignSource() == SuitFace::Source::SymbolFace    ? "the Symbol face"
        : suitFace_.SignSource() == SuitFace::Source::UnicodeFace ? "a Unicode face"
                                                                  : "outlines");
}

QImage TestCardFaces::Rank(int k, const char* rank) {
  Label* label = form_->lblVal[k];
  label->SetCaption(rank);
  label->SetForeColor(0);
  return label->grab().toImage();
}

Ink TestCardFaces::RankInk(int k, const char* rank) {
  const QImage blank = Rank(k, "");
  return InkOf(Rank(k, rank), blank);
}

Ink TestCardFaces::TextInk(int k, const QString& text) {
  Label* label = form_->lblVal[k];
  label->SetForeColor(0);
  label->setText(QString());
  const QImage blank = label->grab().toImage();
  label->setText(text);
  const QImage image = label->grab().toImage();
  label->SetCaption("A");
  return InkOf(image, blank);
}

std::pair<int, int> TestCardFaces::RankEdges(int k) {
  const auto columns = [this, k](int column) {
    const Label* suit = form_->lblSuit[column];
    const auto [first, last] = suitFace_.Sized(48, suit->width()).SignColumns(suit->size());
    return std::pair(suit->x() + first - form_->lblVal[k]->x(),
                     suit->x() + last - form_->lblVal[k]->x());
  };
  const int left = k > 0 ? std::max(0, columns(k - 1).second) : 0;
  return {left, std::min(form_->lblVal[k]->width() - 1, columns(k).first)};
}

void TestCardFaces::ranksFitTheirLabels_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("rank");
  // Column 1's label is the wide one; the others are alike.
  for (int k : {0, 1}) {
    for (const std::string& rank : Ranks()) {
      QTest::addRow("column %d, %s", k, rank.c_str()) << k << QString::fromStdString(rank);
    }
  }
}

void TestCardFaces::ranksFitTheirLabels() {
  QFETCH(int, column);
  QFETCH(QString, rank);
  const Ink ink = RankInk(column, rank.toLatin1().constData());
  const QSize label = form_->lblVal[column]->size();
  qInfo("%s: \"%s\" in column %d: ink %d x %d px at x %d..%d of a %d x %d label",
        qPrintable(FontSetName()), qPrintable(rank), column, ink.bounds.width(),
        ink.bounds.height(), ink.bounds.left(), ink.bounds.right(), label.width(), label.height());
  QVERIFY(ink.count > 100);
  // The label clips at its edges, and a margin along them stays clear; on
  // the right the room ends that margin short of where any suit sign of the
  // column may ink.
  const auto [leftEdge, edge] = RankEdges(column);
  QRect room = RankRoom(form_->lblVal[column]);
  room.setLeft(leftEdge + 2);
  room.setRight(edge - 2);
  QVERIFY2(room.contains(ink.bounds), "the rank's ink reaches the margin along its label's edge");
  // Flush right: the ink ends where the face's right side bearing leaves it
  // (a pixel either way for where the edge falls on the grid and for the
  // lining figures' bearings, which the font's metrics do not give), but no
  // nearer the edge than the room allows, nor so far left as to leave it; a
  // rank squeezed to the room's width ends at the room's edge.
  const QFontMetricsF metrics(form_->lblVal[column]->font());
  const double bearing = metrics.horizontalAdvance(rank) - metrics.boundingRect(rank).right();
  const int end =
      ink.bounds.width() >= room.width() - 1
          ? room.right()
          : std::max(std::min(room.right(), edge - static_cast<int>(std::ceil(bearing))),
                     room.left() + ink.bounds.width() - 1);
  QVERIFY2(ink.bounds.right() >= end - 1 && ink.bounds.right() <= end + 1,
           qPrintable(QStringLiteral("the ink ends at x %1, not %2 (right side bearing %3)")
                          .arg(ink.bounds.right())
                          .arg(end)
                          .arg(bearing)));
}

void TestCardFaces::rankInItsForeColor() {
  Label* label = form_->lblVal[0];
  label->SetCaption("K");
  label->SetForeColor(0x00C08040);  // blue 0xC0, green 0x80, red 0x40
  const QImage image = label->grab().toImage();
  int solid = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      solid += image.pixelColor(x, y) == QColor(0x40, 0x80, 0xC0);
  }
  QVERIFY(solid > 100);
}

void TestCardFaces::missingCharacterFromAnotherFace() {
  // A character the rank face lacks is left to Qt, whose fallback finds it in
  // another face: here the spade and the club, which differ, where a face's
  // empty box for a missing character would not.
  if (suitFace_.SignSource() == SuitFace::Source::Outlines) QSKIP("no face has suit signs");
  const RankText rank(form_->lblVal[0]->font());
  QImage blank(65, 73, QImage::Format_ARGB32_Premultiplied);
  blank.fill(Qt::white);
  std::vector<Ink> inks;
  for (const char16_t sign : {u'\u2660', u'\u2663'}) {
    QImage image = blank;
    {
      QPainter painter(&image);
      rank.Draw(painter, image.rect(), QString(QChar(sign)));
    }
    inks.push_back(InkOf(image, blank));
    QVERIFY(inks.back().count > 300);
  }
  int differ = 0;
  for (int y = 0; y < blank.height(); ++y) {
    for (int x = 0; x < blank.width(); ++x) differ += Inked(inks[0], x, y) != Inked(inks[1], x, y);
  }
  QVERIFY(differ > 100);
}

// A rank with a character the rank face lacks is shaped by Qt, which takes
// that character from another face where one has it: it still stands on the
// baseline and in the room of every other rank. The character is one that
// stays within the K's rows, so that "K" with it should keep the rows the K
// has alone.
void TestCardFaces::fallbackRankStandsLikeTheOthers() {
  const Label* label = form_->lblVal[0];
  const QRawFont rankFace = QRawFont::fromFont(label->font());
  QChar lacking;
  for (const char16_t candidate : {u'\u2680', u'\u2713', u'\u25CF', u'\u2605', u'\u0E01'}) {
    if (rankFace.supportsCharacter(QChar(candidate)) ||
        InkRows(label->font(), QStringLiteral("K") + QChar(candidate)) !=
            InkRows(label->font(), QStringLiteral("K"))) {
      continue;
    }
    lacking = QChar(candidate);
    break;
  }
  QVERIFY2(!lacking.isNull(), "no character the rank face lacks stays within the K's rows");
  const Ink king = TextInk(0, QStringLiteral("K"));
  const Ink both = TextInk(0, QStringLiteral("K") + lacking);
  const QString found = QStringLiteral(
                            "\"K\" and U+%1: ink at rows %2..%3, columns %4..%5; \"K\" "
                            "alone at rows %6..%7")
                            .arg(lacking.unicode(), 4, 16, QLatin1Char('0'))
                            .arg(both.bounds.top())
                            .arg(both.bounds.bottom())
                            .arg(both.bounds.left())
                            .arg(both.bounds.right())
                            .arg(king.bounds.top())
                            .arg(king.bounds.bottom());
  qInfo("%s: %s", qPrintable(FontSetName()), qPrintable(found));
  QVERIFY2(std::abs(both.bounds.bottom() - king.bounds.bottom()) <= 1,
           qPrintable("not on the K's baseline: " + found));
  QVERIFY2(std::abs(both.bounds.top() - king.bounds.top()) <= 1,
           qPrintable("not as high as the K: " + found));
  QVERIFY2(RankRoom(label).contains(both.bounds), qPrintable("outside the rank's room: " + found));
}

void TestCardFaces::figuresStandLikeTheKing_data() {
  QTest::addColumn<QString>("rank");
  for (const std::string& rank : Ranks()) {
    if (QChar(rank[0]).isDigit()) QTest::newRow(rank.c_str()) << QString::fromStdString(rank);
  }
}

void TestCardFaces::figuresStandLikeTheKing() {
  QFETCH(QString, rank);
  constexpr int kTolerance = 3;
  const Ink king = RankInk(0, "K");
  const Ink figures = RankInk(0, rank.toLatin1().constData());
  const auto segments = Segments(figures);
  QVERIFY(!segments.empty());
  QVERIFY(segments.size() <= static_cast<std::size_t>(rank.size()));
  for (const Segment& s : segments) {
    qInfo("%s: \"%s\" figure at x %d..%d: top %d, baseline %d; K: top %d, baseline %d (%+d, %+d)",
          qPrintable(FontSetName()), qPrintable(rank), s.left, s.right, s.top, s.bottom,
          king.bounds.top(), king.bounds.bottom(), s.top - king.bounds.top(),
          s.bottom - king.bounds.bottom());
    QVERIFY2(std::abs(s.top - king.bounds.top()) <= kTolerance, "not as high as the K");
    QVERIFY2(std::abs(s.bottom - king.bounds.bottom()) <= kTolerance, "not on the K's baseline");
  }
}

void TestCardFaces::fourDifferentSuitSigns() {
  // Where a sign is seen: its label inside the frame, which cuts off its top,
  // clear of the rank labels that overlap its edges.
  const auto region = [this](int k) {
    const Label* label = form_->lblSuit[k];
    const QRect labelRect(label->mapTo(form_.get(), QPoint(0, 0)), label->size());
    const QRect frameRect(form_->Frame1->mapTo(form_.get(), QPoint(0, 0)), form_->Frame1->size());
    const int rankRight =
        form_->lblVal[k]->mapTo(form_.get(), QPoint(0, 0)).x() + form_->lblVal[k]->width();
    QRect seen = labelRect & frameRect;
    seen.setLeft(rankRight);
    // The next column's rank label lies over the sign's right edge.
    if (k < 4) seen.setRight(form_->lblVal[k + 1]->mapTo(form_.get(), QPoint(0, 0)).x() - 1);
    return seen;
  };
  for (int k = 0; k < 4; ++k) {
    form_->lblSuit[k]->SetCaption("");
    form_->lblSuit[k]->SetForeColor(0);
  }
  const QImage blank = form_->grab().toImage();
  for (int k = 0; k < 4; ++k) form_->lblSuit[k]->SetCaption(SuitCode(k + 1));
  const QImage shown = form_->grab().toImage();

  std::vector<Ink> signs;
  for (int k = 0; k < 4; ++k) {
    const QRect r = region(k);
    signs.push_back(InkOf(shown.copy(r), blank.copy(r)));
    qInfo("%s: suit %d: %d inked px, %d x %d", qPrintable(FontSetName()), k + 1, signs.back().count,
          signs.back().bounds.width(), signs.back().bounds.height());
    QVERIFY(signs.back().count > 300);
  }
  // Compared as masks laid on one another at their inks' top-left corners:
  // an empty box drawn for every sign would match itself.
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      int either = 0, differ = 0;
      const QPoint da = signs[a].bounds.topLeft(), db = signs[b].bounds.topLeft();
      const int w = std::max(signs[a].bounds.width(), signs[b].bounds.width());
      const int h = std::max(signs[a].bounds.height(), signs[b].bounds.height());
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const auto at = [x, y](const Ink& ink, QPoint origin) {
            const QPoint p = origin + QPoint(x, y);
            return ink.mask.rect().contains(p) && Inked(ink, p.x(), p.y());
          };
          const bool inA = at(signs[a], da), inB = at(signs[b], db);
          either += inA || inB;
          differ += inA != inB;
        }
      }
      QVERIFY2(differ * 10 > either,
               qPrintable(QStringLiteral("suits %1 and %2 differ in %3 of %4 px")
                              .arg(a + 1)
                              .arg(b + 1)
                              .arg(differ)
                              .arg(either)));
    }
  }
}

void TestCardFaces::inkNeverTouches_data() {
  QTest::addColumn<int>("column");
  // The desktop font's size in points; 0 leaves the tests' own.
  QTest::addColumn<int>("desktopPoints");
  for (int points : {0, 12}) {
    for (int k = 0; k <= 4; ++k) {
      if (points == 0) {
        QTest::addRow("column %d", k) << k << points;
      } else {
        QTest::addRow("column %d, %d pt desktop", k, points) << k << points;
      }
    }
  }
}

// In every column, every rank and its own suit sign, and a sign and the
// next column's rank, are parted by at least one clear pixel, for all 52
// cards and every rank beside every sign: each label's ink, measured on its
// own, with the frame drawn once with each label alone. In the table at its
// designed size, and in one grown for a 12-point desktop font, whose signs,
// larger than 64 pixels, Qt draws from the face's outline.
void TestCardFaces::inkNeverTouches() {
  QFETCH(int, column);
  QFETCH(int, desktopPoints);
  std::unique_ptr<Form1> grown;
  Form1* form = form_.get();
  const QFont desktop = QApplication::font();
  const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
  if (desktopPoints > 0) {
    QFont larger = desktop;
    larger.setPointSize(desktopPoints);
    QApplication::setFont(larger);
    random_.Queue(HandFromText("TS 2H 3C 4D 5S"));
    grown = std::make_unique<Form1>(random_, suitFace_);
    form = grown.get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const int signPixels = QFontInfo(form->lblSuit[column]->font()).pixelSize();
    QVERIFY2(signPixels > 64, qPrintable(QStringLiteral("signs of %1 px").arg(signPixels)));
  }
  Frame* frame = form->Frame1;
  std::vector<Label*> labels;
  for (int k = 0; k <= 4; ++k) labels.insert(labels.end(), {form->lblVal[k], form->lblSuit[k]});
  for (Label* label : labels) {
    label->SetForeColor(0);
    label->hide();
  }
  const QImage blank = frame->grab().toImage();
  const auto alone = [&](Label* label, const std::string& caption) {
    label->SetCaption(caption);
    label->show();
    const Ink ink = InkOf(frame->grab().toImage(), blank);
    label->hide();
    return ink;
  };
  std::vector<Ink> signs;
  for (int suit = 1; suit <= 4; ++suit) {
    signs.push_back(alone(form->lblSuit[column], SuitCode(suit)));
  }
  // The clear pixels between two inks, where they come nearest: one less
  // than the larger of the distances across and down.
  const auto gap = [](const Ink& a, const Ink& b) {
    constexpr int kFar = 8;
    int nearest = kFar;
    const QRect near = a.bounds.adjusted(-kFar, -kFar, kFar, kFar).intersected(b.bounds);
    for (int y = near.top(); y <= near.bottom(); ++y) {
      for (int x = near.left(); x <= near.right(); ++x) {
        if (!Inked(b, x, y)) continue;
        for (int dy = -nearest; dy <= nearest; ++dy) {
          for (int dx = -nearest; dx <= nearest; ++dx) {
            const int ax = x + dx, ay = y + dy;
            if (ax < 0 || ay < 0 || ax >= a.mask.width() || ay >= a.mask.height()) continue;
            if (Inked(a, ax, ay)) nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
          }
        }
      }
    }
    return nearest - 1;
  };
  int smallest = 8;
  QString where;
  for (const std::string& rankCaption : Ranks()) {
    const char* rank = rankCaption.c_str();
    const Ink own = alone(form->lblVal[column], rankCaption);
    QVERIFY(own.count > 0);
    for (int suit = 0; suit < 4; ++suit) {
      const int clear = gap(own, signs[static_cast<std::size_t>(suit)]);
      if (clear < smallest) {
        smallest = clear;
        where = QStringLiteral("%1 and its sign %2").arg(rank).arg(suit + 1);
      }
      QVERIFY2(clear >= 1, qPrintable(QStringLiteral("column %1: %2 touches its suit sign %3")
                                          .arg(column)
                                          .arg(rank)
                                          .arg(suit + 1)));
    }
    if (column == 4) continue;
    const Ink next = alone(form->lblVal[column + 1], rank);
    for (int suit = 0; suit < 4; ++suit) {
      const int clear = gap(next, signs[static_cast<std::size_t>(suit)]);
      if (clear < smallest) {
        smallest = clear;
        where = QStringLiteral("sign %1 and the next column's %2").arg(suit + 1).arg(rank);
      }
      QVERIFY2(clear >= 1,
               qPrintable(QStringLiteral("column %1: suit sign %2 touches %3 in the next")
                              .arg(column)
                              .arg(suit + 1)
                              .arg(rank)));
    }
  }
  qInfo("%s: column %d, the nearest inks are %d clear pixels apart (%s)", qPrintable(FontSetName()),
        column, smallest, qPrintable(where));
  for (Label* label : labels) label->show();
}

TestCardFaces::Drawn TestCardFaces::Sign(int suit, std::uint32_t colour, QSize size) {
  Label* label = form_->lblSuit[0];
  const QSize designed = label->size();
  if (size.isValid()) label->resize(size);
  label->SetForeColor(colour);
  label->SetCaption("");
  const QImage blank = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
  label->SetCaption(SuitCode(suit));
  const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
  label->resize(designed);
  return {image, blank.pixel(0, 0)};
}

void TestCardFaces::outlineSignShapes_data() {
  const std::map<int, ShapeFeatures> features{
      // A heart upside down on a stem: its widest part just below the middle.
      {1, {0.45, 0.7, true, false, false, false, true}},
      // Two lobes over a point: widest in the upper third.
      {2, {0.15, 0.4, false, true, true, false, false}},
      // A round top lobe and two beside it, on a stem.
      {3, {0.45, 0.7, false, false, false, true, true}},
      // A point at either end of a waist at mid-height.
      {4, {0.45, 0.55, true, true, false, false, false}},
  };
  AddSuitColumns();
  QTest::addColumn<ShapeFeatures>("expected");
  AddSuitRows(kSignSizes, [&](QTestData& row, const Suit& suit) { row << features.at(suit.suit); });
}

// Each code draws its own suit, told from the shape of the ink alone: where
// its widest rows lie, and whether it has points, a notch, three lobes and
// a stem.
void TestCardFaces::outlineSignShapes() {
  QFETCH(int, suit);
  QFETCH(QSize, size);
  QFETCH(ShapeFeatures, expected);
  if (suitFace_.SignSource() != SuitFace::Source::Outlines) QSKIP("the signs come from a face");
  const Drawn drawn = Sign(suit, 0, size);
  const SignShape shape(CoveredInk(drawn.image, drawn.background, qRgb(0, 0, 0)));
  const QString profile = QStringLiteral("row widths %1").arg(shape.Profile());
  qInfo("%s: suit %d: widest at %.2f of the height; %s", qPrintable(FontSetName()), suit,
        shape.WidestAt(), qPrintable(profile));
  const auto verify = [&profile](bool has, bool expected, const char* feature) {
    QVERIFY2(has == expected,
             qPrintable(QStringLiteral("%1 %2; %3")
                            .arg(expected ? "expected, not found:" : "found, not expected:",
                                 feature, profile)));
  };
  QVERIFY2(shape.WidestAt() >= expected.widestFrom && shape.WidestAt() <= expected.widestTo,
           qPrintable(QStringLiteral("widest at %1 of the height, not between %2 and %3; %4")
                          .arg(shape.WidestAt(), 0, 'f', 2)
                          .arg(expected.widestFrom)
                          .arg(expected.widestTo)
                          .arg(profile)));
  verify(shape.PointAtTop(), expected.pointAtTop, "a point at the top");
  verify(shape.PointAtBottom(), expected.pointAtBottom, "a point at the bottom");
  verify(shape.NotchAtTop(), expected.notchAtTop, "two lobes with a notch at the top");
  verify(shape.ThreeLobes(), expected.threeLobes, "three lobes");
  verify(shape.StemWithFoot(), expected.stemWithFoot, "a stem on a foot");
}

void TestCardFaces::outlineSignsAreSolid_data() {
  AddSuitColumns();
  AddSuitRows(kSignSizes);
}

// Where a sign's pieces overlap (a club's circles, a spade's stem in its
// heart) the ink is as solid as anywhere: no pixel inside it is left
// undrawn or only partly drawn.
void TestCardFaces::outlineSignsAreSolid() {
  QFETCH(int, suit);
  QFETCH(QSize, size);
  if (suitFace_.SignSource() != SuitFace::Source::Outlines) QSKIP("the signs come from a face");
  const Drawn drawn = Sign(suit, 0, size);
  const int enclosed = EnclosedBackground(drawn.image, drawn.background, qRgb(0, 0, 0));
  QVERIFY2(enclosed == 0,
           qPrintable(QStringLiteral("%1 background px enclosed by the sign's ink").arg(enclosed)));
}

void TestCardFaces::outlineSignsInTheirForeColor_data() {
  AddSuitColumns();
  AddSuitRows({QSize()});
}

// Every pixel of the sign is its label's ForeColor, or where its edge covers
// a pixel in part, a blend of that colour with what lies behind.
void TestCardFaces::outlineSignsInTheirForeColor() {
  QFETCH(int, suit);
  if (suitFace_.SignSource() != SuitFace::Source::Outlines) QSKIP("the signs come from a face");
  const QColor colour(0x40, 0x80, 0xC0);
  const Drawn drawn = Sign(suit, 0x00C08040, {});
  int solid = 0;
  for (int y = 0; y < drawn.image.height(); ++y) {
    for (int x = 0; x < drawn.image.width(); ++x) {
      const QRgb pixel = drawn.image.pixel(x, y);
      solid += pixel == colour.rgb();
      QVERIFY2(BlendOf(pixel, drawn.background, colour.rgb()),
               qPrintable(QStringLiteral("%1 at %2,%3 is no blend of %4 with %5")
                              .arg(QColor(pixel).name())
                              .arg(x)
                              .arg(y)
                              .arg(colour.name(), QColor(drawn.background).name())));
    }
  }
  QVERIFY2(solid > 300, qPrintable(QStringLiteral("%1 px in %2").arg(solid).arg(colour.name())));
}

void TestCardFaces::signsInTheFacesOwnGlyphs_data() {
  AddSuitColumns();
  AddSuitRows({QSize()});
}

// Where a face has the signs, the label shows that face's own glyph: the
// same pixels as the sign drawn as text in that face, at the label's size,
// place and alignment.
void TestCardFaces::signsInTheFacesOwnGlyphs() {
  QFETCH(int, suit);
  const QString family = FontSets().at(FontSetName()).signFace;
  if (family.isEmpty()) QSKIP("no face of this set has the signs");
  const Label* label = form_->lblSuit[0];
  QFont face(family);
  face.setPointSizeF(label->font().pointSizeF());
  QVERIFY2(QFontInfo(face).family().startsWith(family), qPrintable(QFontInfo(face).family()));
  const Drawn drawn = Sign(suit, 0, {});

  const QChar sign = suitFace_.SymbolEncoded()
                         ? QChar(static_cast<unsigned char>(SuitCode(suit)[0]))
                         : UnicodeSuitSign(suit);
  QImage glyph(drawn.image.size(), QImage::Format_RGB32);
  glyph.fill(drawn.background);
  {
    QPainter painter(&glyph);
    painter.setFont(face);
    painter.setPen(Qt::black);
    painter.drawText(label->contentsRect(), static_cast<int>(label->alignment()), QString(sign));
  }
  const Ink differing = InkOf(glyph, drawn.image);
  const Ink glyphInk = CoveredInk(glyph, drawn.background, qRgb(0, 0, 0));
  qInfo("%s: suit %d: %d of %d px differ from %s's glyph U+%04X", qPrintable(FontSetName()), suit,
        differing.count, drawn.image.width() * drawn.image.height(), qPrintable(family),
        sign.unicode());
  QVERIFY(glyphInk.count > 300);
  QVERIFY2(differing.count == 0,
           qPrintable(QStringLiteral("%1 px differ from %2's glyph, at %3,%4 %5x%6")
                          .arg(differing.count)
                          .arg(family)
                          .arg(differing.bounds.x())
                          .arg(differing.bounds.y())
                          .arg(differing.bounds.width())
                          .arg(differing.bounds.height())));
}

void TestCardFaces::inkOutlinedWhereItWouldVanish_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<QColor>("outline");  // invalid where none is drawn
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<QString>("label");
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const std::pair<const char*, QPalette> palettes[] = {{"light", fusion->standardPalette()},
                                                       {"qt6ct darker", DarkerPalette()}};
  // Against the white face: white 1 : 1, yellow 1.07, #d8d8d8 1.43, all
  // under 1.5 : 1; #d0d0d0 1.54 and black 21 are not.
  const std::pair<const char*, bool> colours[] = {{"#ffffff", true},
                                                  {"#ffff00", true},
                                                  {"#d8d8d8", true},
                                                  {"#d0d0d0", false},
                                                  {"#000000", false}};
  for (const auto& [scheme, palette] : palettes) {
    // The window's text colour under the light scheme, its background
    // under the dark one, where the text is white.
    const QColor outline = palette.color(
        QString::fromLatin1(scheme) == "light" ? QPalette::WindowText : QPalette::Window);
    for (const auto& [name, vanishes] : colours) {
      for (const char* label : {"rank", "sign"}) {
        QTest::addRow("%s, %s, %s", scheme, name, label)
            << palette << (vanishes ? outline : QColor()) << QColor(QString::fromLatin1(name))
            << QString::fromLatin1(label);
      }
    }
  }
}

// A rank or sign in a colour that stands out from the white face by less
// than 1.5 : 1 (a player may pick white for a suit, which made every card
// of it invisible and its signs impossible to find) gets an outline in a
// colour that stands out: a ring of pixels round where the same caption's
// ink in black lies, with the ink itself still in the chosen colour.
// In any other colour the ink is that colour and nothing else.
void TestCardFaces::inkOutlinedWhereItWouldVanish() {
  QFETCH(QPalette, palette);
  QFETCH(QColor, outline);
  QFETCH(QColor, colour);
  QFETCH(QString, label);
  // A window of its own, made under the palette: a palette set on the
  // application reaches the widgets it already has only once its event
  // loop runs.
  const QPalette saved = QApplication::palette();
  QApplication::setPalette(palette);
  random_.Queue(HandFromText("TS 2H 3C 4D 5S"));
  Form1 form(random_, suitFace_);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  Label* shown = label == "rank" ? static_cast<Label*>(form.lblVal[2]) : form.lblSuit[2];
  const std::string caption = label == "rank" ? "K" : SuitCode(1);
  // Drawn among the frame's other controls, over its card face.
  const auto drawn = [&](std::uint32_t value, const std::string& text) {
    shown->SetForeColor(value);
    shown->SetCaption(text);
    return form.Frame1->grab(shown->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const std::uint32_t value = ValueFromColor(colour);
  const QImage blank = drawn(value, "");
  const Ink ink = InkOf(drawn(value, caption), blank);
  const QImage image = drawn(value, caption);
  const Ink black = InkOf(drawn(0, caption), drawn(0, ""));
  QApplication::setPalette(saved);
  const QRgb face = CardFace::Colour().rgb();

  int inOutline = 0, inColour = 0;
  QRect ring;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!Inked(ink, x, y)) continue;
      const QRgb pixel = image.pixel(x, y);
      inColour += pixel == colour.rgb();
      // Within a few steps of the outline's colour: the layers it is laid
      // down in round each channel on the way.
      const auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
      if (outline.isValid() && near(qRed(pixel), outline.red()) &&
          near(qGreen(pixel), outline.green()) && near(qBlue(pixel), outline.blue())) {
        ++inOutline;
        ring |= QRect(x, y, 1, 1);
      }
      if (!outline.isValid()) {
        QVERIFY2(BlendOf(pixel, face, colour.rgb()),
                 qPrintable(QStringLiteral("%1 at %2,%3 is no blend of %4 with the face")
                                .arg(QColor(pixel).name())
                                .arg(x)
                                .arg(y)
                                .arg(colour.name())));
      }
    }
  }
  qInfo("%s: %s in %s: %d px of outline %s, %d px in the colour, over %d inked",
        qPrintable(FontSetName()), qPrintable(label), qPrintable(colour.name()), inOutline,
        qPrintable(outline.isValid() ? outline.name() : QStringLiteral("none")), inColour,
        ink.count);
  if (colour.rgb() != face) QVERIFY2(inColour > 100, qPrintable(QString::number(inColour)));
  if (!outline.isValid()) return;
  QVERIFY2(inOutline > 100, qPrintable(QString::number(inOutline)));
  // The ring lies round where the same caption's ink in black lies, two
  // pixels wide, give or take a pixel for antialiasing.
  const QRect around = black.bounds.adjusted(-3, -3, 3, 3);
  QVERIFY2(ring.contains(black.bounds) && around.contains(ring),
           qPrintable(QStringLiteral("outline at %1,%2 %3x%4, the ink in black at %5,%6 %7x%8")
                          .arg(ring.x())
                          .arg(ring.y())
                          .arg(ring.width())
                          .arg(ring.height())
                          .arg(black.bounds.x())
                          .arg(black.bounds.y())
                          .arg(black.bounds.width())
                          .arg(black.bounds.height())));
}

void TestCardFaces::outlinedInkAtThePixelRatio_data() {
  QTest::addColumn<int>("ratio");
  QTest::newRow("1") << 1;
  QTest::newRow("2") << 2;
  QTest::newRow("3") << 3;
}

// Outlined ink is as sharp as ink drawn straight onto the screen's pixels:
// its layers are made at the screen's ratio, not drawn at one device pixel
// a logical one and then enlarged. Yellow, which vanishes into the face,
// filling a square whose edges fall on device pixels but, at ratio 2 and
// 3, between logical ones: yellow covers exactly that square, and the pixels
// beside it are the outline's black.
void TestCardFaces::outlinedInkAtThePixelRatio() {
  QFETCH(int, ratio);
  QWidget around;
  QPalette colours = around.palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  colours.setColor(QPalette::Window, Qt::white);
  around.setPalette(colours);
  QWidget label(&around);
  label.resize(20, 20);
  QPalette ink = colours;
  ink.setColor(QPalette::WindowText, Qt::yellow);
  label.setPalette(ink);
  QImage drawn(label.size() * ratio, QImage::Format_RGB32);
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(CardFace::Colour());
  const QRectF square(5 + 1.0 / ratio, 5 + 1.0 / ratio, 8 + 1.0 / ratio, 8 + 1.0 / ratio);
  {
    QPainter painter(&drawn);
    DrawCardInk(painter, label, [&](QPainter& on) { on.fillRect(square, on.pen().color()); });
  }
  const QRect device(QPoint(5 * ratio + 1, 5 * ratio + 1), QSize(8 * ratio + 1, 8 * ratio + 1));
  int yellow = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const bool inside = device.contains(x, y);
      yellow += inside && drawn.pixel(x, y) == qRgb(255, 255, 0);
      if (!inside && drawn.pixel(x, y) == qRgb(255, 255, 0)) {
        QFAIL(qPrintable(QStringLiteral("yellow at %1,%2, outside the square").arg(x).arg(y)));
      }
    }
  }
  QCOMPARE(yellow, device.width() * device.height());
  const int middle = device.center().y();
  QCOMPARE(drawn.pixel(device.left() - 1, middle), qRgb(0, 0, 0));
  QCOMPARE(drawn.pixel(device.right() + 1, middle), qRgb(0, 0, 0));
}

void TestCardFaces::screenshots() {
  const QString dir = qEnvironmentVariable("ZELMAR_SHOTS");
  if (dir.isEmpty()) QSKIP("ZELMAR_SHOTS names no folder");
  QVERIFY(QDir().mkpath(dir));
  const char* hands[] = {"TS 2H 3C 4D 5S", "6H 7C 8D 9S KH", "JS QH KC AD TD"};
  for (const char* hand : hands) random_.Queue(HandFromText(hand));
  for (int n = 0; n < 3; ++n) {
    form_->cmdDealNew_Click();
    const QString path = QStringLiteral("%1/%2-%3.png").arg(dir, FontSetName()).arg(n + 1);
    QVERIFY2(form_->grab().save(path), qPrintable(path));
  }
}

QTEST_MAIN(TestCardFaces)
#include "tst_card_faces.moc"
