// The card labels as they are drawn, under whatever fonts are installed: run
// once per private font set (FONTCONFIG_FILE, named by ZELMAR_FONT_SET). Each
// rank fits inside its label and is drawn in its ForeColor, the figures stand
// as high as the K and on its baseline, a character the rank face lacks comes
// from another face, and the four suit signs are four different shapes, all
// measured from the drawn pixels. Screenshots of the window go to
// ZELMAR_SHOTS.

#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

#include "form1.h"
#include "ink.h"
#include "rank_text.h"
#include "rigged_random.h"
#include "test_cards.h"

namespace {

// What each font set is expected to resolve to.
struct FontSet {
  QStringList present;  // families the set has
  QStringList absent;   // families it must not have
  SuitFace::Source suits;
};

const std::map<QString, FontSet>& FontSets() {
  static const std::map<QString, FontSet> sets{
      {"all",
       {{"EB Garamond 12", "DejaVu Sans", "Standard Symbols PS"},
        {},
        SuitFace::Source::SymbolFace}},
      {"dejavu",
       {{"DejaVu Sans", "DejaVu Serif"},
        {"EB Garamond 12", "Standard Symbols PS"},
        SuitFace::Source::UnicodeFace}},
      {"ebgaramond",
       {{"EB Garamond 12"}, {"DejaVu Sans", "Standard Symbols PS"}, SuitFace::Source::Outlines}},
      {"no_garamond",
       {{"DejaVu Sans", "Standard Symbols PS"}, {"EB Garamond 12"}, SuitFace::Source::UnicodeFace}},
      {"urw",
       {{"Nimbus Roman", "Standard Symbols PS"},
        {"EB Garamond 12", "DejaVu Sans"},
        SuitFace::Source::Outlines}},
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

const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

std::string SuitCode(int code) {
  return std::string(1, static_cast<char>(code));
}

}  // namespace

class TestCardFaces : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void fontSetInEffect();
  void ranksFitTheirLabels_data();
  void ranksFitTheirLabels();
  void rankInItsForeColor();
  void missingCharacterFromAnotherFace();
  void figuresStandLikeTheKing_data();
  void figuresStandLikeTheKing();
  void fourDifferentSuitSigns();
  void inkNeverTouches_data();
  void inkNeverTouches();
  void screenshots();

 private:
  // Column k's rank label showing rank, in black, as drawn.
  QImage Rank(int k, const char* rank);
  Ink RankInk(int k, const char* rank);

  RiggedRandom random_;
  SuitFace suitFace_ = SuitFace::Resolve();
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

void TestCardFaces::ranksFitTheirLabels_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("rank");
  // Column 1's label is the wide one; the others are alike.
  for (int k : {0, 1}) {
    for (const char* rank : kRanks) {
      QTest::addRow("column %d, %s", k, rank) << k << QString::fromLatin1(rank);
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
  // The label clips at its edges: a rank that fits leaves them clear.
  QVERIFY2(QRect(QPoint(1, 1), label - QSize(2, 2)).contains(ink.bounds),
           "the rank's ink reaches an edge of its label");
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

void TestCardFaces::figuresStandLikeTheKing_data() {
  QTest::addColumn<QString>("rank");
  for (const char* rank : kRanks) {
    if (QChar(rank[0]).isDigit()) QTest::newRow(rank) << QString::fromLatin1(rank);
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
  const int codes[] = {170, 169, 167, 168};  // spade, heart, club, diamond
  for (int k = 0; k < 4; ++k) {
    form_->lblSuit[k]->SetCaption("");
    form_->lblSuit[k]->SetForeColor(0);
  }
  const QImage blank = form_->grab().toImage();
  for (int k = 0; k < 4; ++k) form_->lblSuit[k]->SetCaption(SuitCode(codes[k]));
  const QImage shown = form_->grab().toImage();

  std::vector<Ink> signs;
  for (int k = 0; k < 4; ++k) {
    const QRect r = region(k);
    signs.push_back(InkOf(shown.copy(r), blank.copy(r)));
    qInfo("%s: suit code %d: %d inked px, %d x %d", qPrintable(FontSetName()), codes[k],
          signs.back().count, signs.back().bounds.width(), signs.back().bounds.height());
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
               qPrintable(QStringLiteral("codes %1 and %2 differ in %3 of %4 px")
                              .arg(codes[a])
                              .arg(codes[b])
                              .arg(differ)
                              .arg(either)));
    }
  }
}

void TestCardFaces::inkNeverTouches_data() {
  QTest::addColumn<int>("column");
  for (int k = 0; k <= 4; ++k) QTest::addRow("column %d", k) << k;
}

// In every column, every rank and its own suit sign, and a sign and the
// next column's rank, are parted by at least one clear pixel, for all 52
// cards and every rank beside every sign: each label's ink, measured on its
// own, with the frame drawn once with each label alone.
void TestCardFaces::inkNeverTouches() {
  QFETCH(int, column);
  Frame* frame = form_->Frame1;
  std::vector<Label*> labels;
  for (int k = 0; k <= 4; ++k) labels.insert(labels.end(), {form_->lblVal[k], form_->lblSuit[k]});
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
    signs.push_back(alone(form_->lblSuit[column], SuitCode(suit == 1   ? 170
                                                           : suit == 2 ? 169
                                                           : suit == 3 ? 167
                                                                       : 168)));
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
  for (const char* rank : kRanks) {
    const Ink own = alone(form_->lblVal[column], rank);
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
    const Ink next = alone(form_->lblVal[column + 1], rank);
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
