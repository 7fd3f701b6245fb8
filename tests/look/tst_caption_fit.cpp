// The caption fit worked out from one measurement gives the very size that
// stepping down a quarter point (or a pixel) at a time from the font's own
// size gives: over the toolkit's three ways of measuring a caption, the
// window's captions, fonts of every kind installed, sizes from 6 to 40
// points and from 8 to 40 pixels, and rooms from far too small to roomy
// enough. And it measures only a few sizes to find it, at any size: a font
// too large for Qt to draw in proportion fits as the largest size it is
// fitted from does. A kept value is
// worked out again exactly when one of its inputs has changed, or it was
// forgotten; so is a card face's outline when its frame's caption changes
// and the face stays where it is, and so are a button's caption and a check
// box's parts when a new style takes the old one's place at its address.

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

#include "cached.h"
#include "card_face.h"
#include "check_box.h"
#include "command_button.h"
#include "fit_font.h"
#include "frame.h"
#include "text_label.h"
#include "text_measure.h"

namespace {

// The fit as the steps give it, one at a time from the top: the largest
// step that fits, the smallest where none does.
QFont SteppedFit(const QFont& font, const std::function<double(const QFont&)>& filling) {
  const int below = font.pointSizeF() > 0
                        ? static_cast<int>(std::floor((font.pointSizeF() - 1) / 0.25 + 1e-9))
                        : font.pixelSize() - 1;
  for (int steps = 0; steps < below; ++steps) {
    const QFont stepped = FontStepsDown(font, steps);
    if (filling(stepped) <= 1) return stepped;
  }
  return FontStepsDown(font, std::max(below, 0));
}

double SizeOf(const QFont& font) {
  return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
}

enum class Measure { Advance, Ink, TightBox };

// How much of room text fills in font, measured as a control of the
// toolkit measures it: a button's or a check box's advance and line
// height, a text label's ink and line height, a frame's tight ink box.
double Filled(Measure measure, const QFont& font, const QString& text, const QSize& room) {
  switch (measure) {
    case Measure::Advance:
      return AdvanceMeasure().Filling(font, text, room);
    case Measure::Ink:
      return TextLabel::CaptionFilling(font, text, room);
    case Measure::TightBox:
      return Filling(QFontMetrics(font).tightBoundingRect(text).size(), room);
  }
  return 0;
}

// Fusion with its buttons' contents narrowed by inset pixels on each side
// and its check boxes' indicator moved down by drop pixels; Become makes it
// another such style in the same object, as a new style can be made where
// the old one was.
class ShiftedStyle : public QProxyStyle {
 public:
  ShiftedStyle(int inset, int drop)
      : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), inset_(inset), drop_(drop) {}
  void Become(int inset, int drop) {
    inset_ = inset;
    drop_ = drop;
  }
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_PushButtonContents) return rect.adjusted(inset_, 0, -inset_, 0);
    if (element == SE_CheckBoxIndicator) return rect.translated(0, drop_);
    return rect;
  }

 private:
  int inset_;
  int drop_;
};

}  // namespace

class TestCaptionFit : public QObject {
  Q_OBJECT

 private slots:
  void fitIsTheSteppedOne_data();
  void fitIsTheSteppedOne();
  void hugeFontFitsAsTheLargestFitted_data();
  void hugeFontFitsAsTheLargestFitted();
  void emptyRoom();
  void keptValue();
  void faceFollowsFrameCaption();
  void newStyleAtTheSameAddress();
};

void TestCaptionFit::fitIsTheSteppedOne_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("measure");
  const QStringList families{
      QStringLiteral("DejaVu Sans"),    QStringLiteral("DejaVu Serif"),
      QStringLiteral("EB Garamond 12"), QStringLiteral("EB Garamond"),
      QStringLiteral("Nimbus Sans"),    QStringLiteral("Standard Symbols PS")};
  const std::pair<const char*, Measure> measures[] = {
      {"advance", Measure::Advance}, {"ink", Measure::Ink}, {"tight box", Measure::TightBox}};
  for (const QString& family : families) {
    for (const auto& [name, measure] : measures) {
      QTest::addRow("%s, %s", qPrintable(family), name) << family << static_cast<int>(measure);
    }
  }
}

void TestCaptionFit::fitIsTheSteppedOne() {
  QFETCH(QString, family);
  QFETCH(int, measure);
  const QStringList texts{QStringLiteral("Deal &New Game"),
                          QStringLiteral("&Trade Cards"),
                          QStringLiteral("&Keep"),
                          QStringLiteral("Hand"),
                          QStringLiteral("Two Pair! You won 2 points, Tell your friends!"),
                          QStringLiteral("Royal Flush!!! Straight Flush!")};
  // Rooms as fractions of what the text takes at the font's own size:
  // across alone, down alone, and both.
  const double fractions[] = {0.05, 0.52, 0.77, 0.9, 0.97, 1.04};
  int cases = 0;
  int measured = 0;
  int mostMeasured = 0;
  for (int pixels = 0; pixels <= 1; ++pixels) {
    for (double size = pixels ? 8 : 6; size <= 40; size += pixels ? 4 : 3.25) {
      QFont font(family);
      if (pixels) {
        font.setPixelSize(static_cast<int>(size));
      } else {
        font.setPointSizeF(size);
      }
      for (const QString& text : texts) {
        const QSize own = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
        for (double across : fractions) {
          for (double down : {0.0, 0.6, 0.85, 1.0}) {
            // Where down is 0 the room is as high as the text needs.
            const QSize room(
                static_cast<int>(std::lround(own.width() * across)),
                down > 0 ? static_cast<int>(std::lround(own.height() * down)) : own.height() * 2);
            const auto filling = [&](const QFont& f) {
              return Filled(static_cast<Measure>(measure), f, text, room);
            };
            int measures = 0;
            const QFont fitted = FitFont(
                font,
                [&](const QFont& f) {
                  ++measures;
                  return filling(f);
                },
                static_cast<Measure>(measure) == Measure::TightBox ? kInkUnevenness : 0);
            const QFont stepped = SteppedFit(font, filling);
            QVERIFY2(SizeOf(fitted) == SizeOf(stepped) && fitted == stepped,
                     qPrintable(QStringLiteral("\"%1\" at %2 %3 in %4x%5: %6, stepped %7")
                                    .arg(text)
                                    .arg(size)
                                    .arg(pixels ? "px" : "pt")
                                    .arg(room.width())
                                    .arg(room.height())
                                    .arg(SizeOf(fitted))
                                    .arg(SizeOf(stepped))));
            // Where the room holds the caption only at a small fraction of
            // its size, the steps down may not be even enough to guess from.
            if (SizeOf(fitted) < 0.5 * size) continue;
            ++cases;
            measured += measures;
            mostMeasured = std::max(mostMeasured, measures);
          }
        }
      }
    }
  }
  qInfo("%d fits, %.2f sizes measured each on average, %d at most", cases,
        static_cast<double>(measured) / cases, mostMeasured);
  // About one size either side of the one guessed; for the ink's height,
  // the steps within its unevenness above the one found as well.
  const double each = static_cast<Measure>(measure) == Measure::TightBox ? 8 : 3.5;
  QVERIFY2(measured <= each * cases,
           qPrintable(QStringLiteral("%1 sizes measured for %2 fits").arg(measured).arg(cases)));
}

void TestCaptionFit::hugeFontFitsAsTheLargestFitted_data() {
  QTest::addColumn<double>("points");  // 0 for a font in pixels
  QTest::addColumn<int>("pixels");
  QTest::addColumn<int>("measure");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QSize>("room");
  const double inf = std::numeric_limits<double>::infinity();
  // Sizes from just above the largest fitted one to where Qt draws boxes
  // (above 65535 pixels) and to where its pixel sizes overflow an int: a
  // 49,200-point font took 4.7 s to fit, one of a hundred million points
  // did not end.
  const std::pair<const char*, double> points[] = {
      {"3072.25 pt", 3072.25}, {"20000 pt", 20000},       {"49200 pt", 49200}, {"100000 pt", 1e5},
      {"10^7 pt", 1e7},        {"99999999 pt", 99999999}, {"10^12 pt", 1e12},  {"inf pt", inf}};
  const std::pair<const char*, int> pixels[] = {{"4097 px", 4097},
                                                {"30000 px", 30000},
                                                {"65536 px", 65536},
                                                {"100000 px", 100000},
                                                {"2147483647 px", 2147483647}};
  const std::pair<const char*, Measure> measures[] = {
      {"advance", Measure::Advance}, {"ink", Measure::Ink}, {"tight box", Measure::TightBox}};
  // A button's room, a status line's, and one far larger than any screen.
  const std::pair<QString, QSize> captions[] = {
      {QStringLiteral("Deal &New Game"), QSize(195, 19)},
      {QStringLiteral("Two Pair! You won 2 points, Tell your friends!"), QSize(505, 15)},
      {QStringLiteral("Hand"), QSize(40000, 40000)}};
  for (const auto& [name, measure] : measures) {
    for (const auto& [text, room] : captions) {
      for (const auto& [size, value] : points) {
        QTest::addRow("%s, %s, \"%s\"", size, name, qPrintable(text))
            << value << 0 << static_cast<int>(measure) << text << room;
      }
      for (const auto& [size, value] : pixels) {
        QTest::addRow("%s, %s, \"%s\"", size, name, qPrintable(text))
            << 0.0 << value << static_cast<int>(measure) << text << room;
      }
    }
  }
}

// Above kLargestFittedPixels a caption fits at the size it fits at from
// the largest step below it, measuring as few sizes as at any other size:
// a search that measures more is cut short, where it would take minutes.
void TestCaptionFit::hugeFontFitsAsTheLargestFitted() {
  QFETCH(double, points);
  QFETCH(int, pixels);
  QFETCH(int, measure);
  QFETCH(QString, text);
  QFETCH(QSize, room);
  QFont font(QStringLiteral("DejaVu Sans"));
  QFont largest = font;
  if (points > 0) {
    font.setPointSizeF(points);
    // The font's own quarter points below the largest size, at the screen's
    // logical dots per inch: 3072 points at 96.
    const double largestPoints =
        kLargestFittedPixels * 72 / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QCOMPARE(largestPoints, 3072.0);
    largest.setPointSizeF(largestPoints);
  } else {
    font.setPixelSize(pixels);
    largest.setPixelSize(static_cast<int>(kLargestFittedPixels));
  }
  const auto filling = [&](const QFont& f) {
    return Filled(static_cast<Measure>(measure), f, text, room);
  };
  const double unevenness = static_cast<Measure>(measure) == Measure::TightBox ? kInkUnevenness : 0;
  struct TooManyMeasured {};
  constexpr int kMostMeasured = 8;
  int measured = 0;
  QFont fitted;
  try {
    fitted = FitFont(
        font,
        [&](const QFont& f) {
          if (++measured > kMostMeasured) throw TooManyMeasured{};
          return filling(f);
        },
        unevenness);
  } catch (const TooManyMeasured&) {
    QFAIL(qPrintable(QStringLiteral("more than %1 sizes measured").arg(kMostMeasured)));
  }
  const QFont asLargest = FitFont(largest, filling, unevenness);
  QVERIFY2(SizeOf(fitted) == SizeOf(asLargest) && fitted == asLargest,
           qPrintable(QStringLiteral("%1, from %2: %3")
                          .arg(SizeOf(fitted))
                          .arg(SizeOf(largest))
                          .arg(SizeOf(asLargest))));
}

void TestCaptionFit::emptyRoom() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(12);
  const auto filling = [](const QFont& f) {
    return AdvanceMeasure().Filling(f, QStringLiteral("Keep"), QSize(0, 40));
  };
  QCOMPARE(FitFont(font, filling).pointSizeF(), 1.0);
  QCOMPARE(Filling(QSize(0, 0), QSize(0, 0)), 0.0);
  QVERIFY(Filling(QSize(1, 0), QSize(0, 0)) > 1);
  QVERIFY(Filling(QSize(11, 10), QSize(10, 10)) > 1);
  QCOMPARE(Filling(QSize(10, 5), QSize(10, 10)), 1.0);
}

void TestCaptionFit::keptValue() {
  Cached<QString, QString, int> kept;
  int worked = 0;
  const auto get = [&](const QString& text, int times) {
    return kept.Get(text, times, [&] {
      ++worked;
      return text.repeated(times);
    });
  };
  QCOMPARE(get(QStringLiteral("ab"), 2), QStringLiteral("abab"));
  QCOMPARE(worked, 1);
  QCOMPARE(get(QStringLiteral("ab"), 2), QStringLiteral("abab"));
  QCOMPARE(worked, 1);
  // Each input on its own.
  QCOMPARE(get(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
  QCOMPARE(worked, 2);
  QCOMPARE(get(QStringLiteral("c"), 3), QStringLiteral("ccc"));
  QCOMPARE(worked, 3);
  kept.Forget();
  QCOMPARE(get(QStringLiteral("c"), 3), QStringLiteral("ccc"));
  QCOMPARE(worked, 4);
  // A value worked out from default inputs is not taken for one never
  // worked out.
  Cached<int, int> fresh;
  QCOMPARE(fresh.Get(0, [] { return 7; }), 7);

  // Many keys under one common input: each key worked out once while the
  // common input stays, and all of them again once it changes.
  CachedEach<QString, int, QString> each;
  const auto repeated = [&](int times, const QString& text) {
    return each.Get(times, text, [&] {
      ++worked;
      return text.repeated(times);
    });
  };
  worked = 0;
  QCOMPARE(repeated(2, QStringLiteral("a")), QStringLiteral("aa"));
  QCOMPARE(repeated(2, QStringLiteral("b")), QStringLiteral("bb"));
  QCOMPARE(repeated(2, QStringLiteral("a")), QStringLiteral("aa"));
  QCOMPARE(worked, 2);
  QCOMPARE(repeated(3, QStringLiteral("a")), QStringLiteral("aaa"));
  QCOMPARE(repeated(3, QStringLiteral("b")), QStringLiteral("bbb"));
  QCOMPARE(worked, 4);
  QCOMPARE(repeated(2, QStringLiteral("a")), QStringLiteral("aa"));
  QCOMPARE(worked, 5);
  CachedEach<int, int, int> freshEach;
  QCOMPARE(freshEach.Get(0, 0, [] { return 7; }), 7);
}

void TestCaptionFit::faceFollowsFrameCaption() {
  QWidget window;
  window.resize(320, 160);
  Frame frame(QStringLiteral("Hand"), QPoint(12, 30), &window);
  frame.setGeometry(0, 0, 320, 160);
  // Below the border's top rows and inside its sides, so that only the
  // caption cuts into the face.
  const QRect inside = frame.ClearInside().boundingRect();
  CardFace face(&frame, QRect(inside.left(), inside.top(), 280, 80));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The white pixels in the face's rectangle, and the area of the frame's
  // clear inside there.
  const auto white = [&] {
    const QImage image = frame.grab().toImage();
    int count = 0;
    for (int y = face.y(); y <= face.geometry().bottom(); ++y) {
      for (int x = face.x(); x <= face.geometry().right(); ++x) {
        count += image.pixel(x, y) == CardFace::Colour().rgb();
      }
    }
    return count;
  };
  const auto clear = [&] {
    int area = 0;
    for (const QRect& part : frame.ClearInside().intersected(face.geometry())) {
      area += part.width() * part.height();
    }
    return area;
  };
  const int before = clear();
  QCOMPARE(white(), before);
  frame.setTitle(QStringLiteral("Hand HHHH HHHH"));
  QVERIFY(clear() < before);
  QCOMPARE(white(), clear());
}

void TestCaptionFit::newStyleAtTheSameAddress() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(12);
  QWidget window;
  window.setFont(font);
  window.resize(400, 200);
  // A button whose caption only just fits at the first style's room, and a
  // box whose caption fits at both styles' rooms.
  const auto controls = [&](QStyle& style, int x) {
    auto* button = new CommandButton(QStringLiteral("Deal New Game"), &window);
    button->setGeometry(x, 0, QFontMetrics(font).horizontalAdvance(button->text()) + 24, 40);
    button->setStyle(&style);
    auto* box = new CheckBox(QStringLiteral("Keep"), &window);
    box->setGeometry(x, 60, 120, 40);
    box->setStyle(&style);
    return std::pair(button, box);
  };
  ShiftedStyle style(0, 0);
  ShiftedStyle narrower(20, 8);
  const auto [button, box] = controls(style, 0);
  const auto [freshButton, freshBox] = controls(narrower, 200);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QFont before = button->CaptionFont();
  const QImage boxBefore = box->grab().toImage();
  QVERIFY(before != freshButton->CaptionFont());
  QVERIFY(boxBefore != freshBox->grab().toImage());

  style.Become(20, 8);
  QEvent changed(QEvent::StyleChange);
  QApplication::sendEvent(button, &changed);
  QApplication::sendEvent(box, &changed);
  QCOMPARE(button->CaptionFont(), freshButton->CaptionFont());
  QCOMPARE(box->CaptionFont(), freshBox->CaptionFont());
  QCOMPARE(box->grab().toImage(), freshBox->grab().toImage());
}

QTEST_MAIN(TestCaptionFit)
#include "tst_caption_fit.moc"
