// The heart icons as installed and as the window carries them: a pure red
// heart that nearly fills the image, a one-pixel mid-grey shadow along its
// right and lower edges and nothing else, at every size; the window's two
// images the same pixels as the theme's; the SVG the same heart.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include "form1.h"

namespace {

constexpr QRgb kRed = qRgba(255, 0, 0, 255);
constexpr QRgb kShadow = qRgba(128, 128, 128, 255);

QString IconPath(int size) {
  return QStringLiteral(ZELMAR_ICON_DIR "/zelmar2003-%1.png").arg(size);
}

QImage Load(int size) {
  return QImage(IconPath(size)).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestIcons : public QObject {
  Q_OBJECT

 private slots:
  void heart_data();
  void heart();
  void windowIcon_data();
  void windowIcon();
  void scalable_data();
  void scalable();
  void scalableShadowHasItsDiagonal();
};

void TestIcons::heart_data() {
  QTest::addColumn<int>("size");
  for (int size : {16, 32, 48, 64, 128, 256}) QTest::addRow("%dx%d", size, size) << size;
}

void TestIcons::heart() {
  QFETCH(int, size);
  const QImage icon = Load(size);
  QCOMPARE(icon.size(), QSize(size, size));
  const auto at = [&icon, size](int x, int y) {
    return x >= 0 && y >= 0 && x < size && y < size ? icon.pixel(x, y) : qRgba(0, 0, 0, 0);
  };
  const auto red = [&at](int x, int y) { return at(x, y) == kRed; };

  int reds = 0;
  QRect redBox;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb pixel = at(x, y);
      if (pixel == kRed) {
        ++reds;
        redBox |= QRect(x, y, 1, 1);
        // Right of, below and diagonally below a red pixel there is red or
        // its shadow, never the background.
        for (const QPoint step : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
          const QPoint next = QPoint(x, y) + step;
          if (next.x() < size && next.y() < size) QVERIFY(qAlpha(at(next.x(), next.y())) == 255);
        }
      } else if (pixel == kShadow) {
        // The shadow is one pixel wide: each grey pixel touches the red to
        // its left, above or diagonally above.
        QVERIFY2(red(x - 1, y) || red(x, y - 1) || red(x - 1, y - 1),
                 qPrintable(QStringLiteral("grey at %1,%2 away from the heart").arg(x).arg(y)));
      } else {
        QVERIFY2(qAlpha(pixel) == 0, qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(pixel, 8, 16, QLatin1Char('0'))));
      }
    }
  }
  // Nearly the whole image, the last column and row left for the shadow.
  QCOMPARE(redBox.left(), 0);
  QCOMPARE(redBox.right(), size - 2);
  QVERIFY(redBox.top() <= size / 16);
  QCOMPARE(redBox.bottom(), size - 2);
  QVERIFY(reds > size * size / 2);
  QCOMPARE(qAlpha(at(0, 0)), 0);
  QCOMPARE(qAlpha(at(size - 1, 0)), 0);
  QCOMPARE(qAlpha(at(0, size - 1)), 0);
  QCOMPARE(qAlpha(at(size - 1, size - 1)), 0);
}

void TestIcons::windowIcon_data() {
  QTest::addColumn<int>("size");
  QTest::newRow("16x16") << 16;
  QTest::newRow("32x32") << 32;
}

void TestIcons::windowIcon() {
  QFETCH(int, size);
  Form1 form;
  const QImage carried =
      form.windowIcon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(carried, Load(size));
}

void TestIcons::scalable_data() {
  QTest::addColumn<int>("size");
  QTest::newRow("32x32") << 32;
  QTest::newRow("256x256") << 256;
}

// The SVG drawn at a PNG's size, on the PNG's grid (its 31 units spanning all
// but the last column), is the same heart. At 32 pixels heart and shadow
// cover the same pixels as the PNG's, but for the anti-aliased rim; at 256,
// where a fault in the outline too small to show at 32 shows, the red covers
// the same pixels but on the rim: no pixel whose eight neighbours in the PNG
// are all red, or all not, differs. (Larger than 32, the SVG's shadow is one
// grid unit wide where the PNG's stays one pixel.)
void TestIcons::scalable() {
  QFETCH(int, size);
  QSvgRenderer svg(QStringLiteral(ZELMAR_ICON_DIR "/zelmar2003.svg"));
  QVERIFY(svg.isValid());
  QCOMPARE(svg.viewBox(), QRect(0, 0, 32, 32));
  QImage drawn(size, size, QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    const double grid = 32.0 * (size - 1) / 31.0;
    svg.render(&painter, QRectF(0, 0, grid, grid));
  }
  const QImage png = Load(size);
  const auto svgRed = [&drawn](int x, int y) {
    const QRgb pixel = drawn.pixel(x, y);
    return qAlpha(pixel) >= 128 && qRed(pixel) >= 128 && qGreen(pixel) < 128;
  };
  const auto pngRedAt = [&png, size](int x, int y) {
    return x >= 0 && y >= 0 && x < size && y < size && png.pixel(x, y) == kRed;
  };
  int inkDiffers = 0;
  int redDiffers = 0;
  int reds = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool svgInk = qAlpha(drawn.pixel(x, y)) >= 128;
      const bool pngInk = qAlpha(png.pixel(x, y)) == 255;
      if (svgInk != pngInk) ++inkDiffers;
      const bool pngRed = pngRedAt(x, y);
      if (pngRed) ++reds;
      if (svgRed(x, y) == pngRed) continue;
      bool rim = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) rim = rim || pngRedAt(x + dx, y + dy) != pngRed;
      }
      if (!rim) ++redDiffers;
    }
  }

  QVERIFY(reds > size * size / 2);
  if (size == 32) {
    QVERIFY2(inkDiffers <= 32, qPrintable(QStringLiteral("%1 pixels differ").arg(inkDiffers)));
  } else {
    QVERIFY2(redDiffers == 0,
             qPrintable(QStringLiteral("%1 pixels off the rim differ").arg(redDiffers)));
  }
}

// The SVG's shadow is the heart moved one grid unit right, down and both.
// Along the lower right edge of the heart, which runs at about 45 degrees,
// the copies moved right and down lie a unit's 0.7 from the edge, the one
// moved both ways 1.4: a point just a unit off the edge, straight out from
// it, is in the diagonal copy's shadow alone. Drawn at 256, on its grid.
void TestIcons::scalableShadowHasItsDiagonal() {
  constexpr int kSize = 256;
  QSvgRenderer svg(QStringLiteral(ZELMAR_ICON_DIR "/zelmar2003.svg"));
  QVERIFY(svg.isValid());
  QImage drawn(kSize, kSize, QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  const double unit = (kSize - 1) / 31.0;
  {
    QPainter painter(&drawn);
    svg.render(&painter, QRectF(0, 0, 32 * unit, 32 * unit));
  }
  // The lowest row with red in it, the tip's, and six units above it the
  // rightmost red pixel, on the edge.
  const auto rightmostRed = [&drawn](int y) {
    for (int x = kSize - 1; x >= 0; --x) {
      if (drawn.pixel(x, y) == kRed) return x;
    }
    return -1;
  };
  int tipY = kSize - 1;
  while (tipY > 0 && rightmostRed(tipY) < 0) --tipY;
  const int edgeY = qRound(tipY - 6 * unit);
  const int edgeX = rightmostRed(edgeY);
  QVERIFY(edgeX > kSize / 2);
  const QPoint outside(qRound(edgeX + 0.7 * unit), qRound(edgeY + 0.7 * unit));
  QCOMPARE(drawn.pixel(outside), kShadow);
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
