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
  void scalable();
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

// The SVG drawn at 32 pixels covers the same pixels as the 32 pixel PNG,
// heart and shadow, but for the anti-aliased rim.
void TestIcons::scalable() {
  QSvgRenderer svg(QStringLiteral(ZELMAR_ICON_DIR "/zelmar2003.svg"));
  QVERIFY(svg.isValid());
  QCOMPARE(svg.viewBox(), QRect(0, 0, 32, 32));
  QImage drawn(32, 32, QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    svg.render(&painter);
  }
  const QImage png = Load(32);
  int differ = 0;
  int redInside = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool svgInk = qAlpha(drawn.pixel(x, y)) >= 128;
      const bool pngInk = qAlpha(png.pixel(x, y)) == 255;
      if (svgInk != pngInk) ++differ;
      if (png.pixel(x, y) == kRed && drawn.pixel(x, y) == kRed) ++redInside;
    }
  }
  QVERIFY2(differ <= 32, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
  QVERIFY(redInside > 32 * 32 / 2);
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
