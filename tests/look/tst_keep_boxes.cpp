// The Keep boxes as players' desktops show them, measured from grabbed
// pixels: their outlines and marks under light, dark and high-contrast
// palettes, their indicators grown with the table, and their outlines whole
// at any device pixel ratio.

#include <QTest>

#include "desktop_look.h"

class TestKeepBoxes : public QObject {
  Q_OBJECT

 private slots:
  void keepBoxesStandOut_data();
  void keepBoxesStandOut();
  void keepIndicatorGrowsWithTheTable_data();
  void keepIndicatorGrowsWithTheTable();
  void keepOutlineWholeAtAnyPixelRatio_data();
  void keepOutlineWholeAtAnyPixelRatio();
};

void TestKeepBoxes::keepBoxesStandOut_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<QPalette>("palette");
  for (const char* style : {"Fusion", "Adwaita"}) {
    for (const auto& [name, palette] : TestPalettes()) {
      QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(style, name)))
          << QString::fromLatin1(style) << palette;
    }
  }
}

// An unticked Keep box's outline stands at least 3 : 1 against the window
// (WCAG's contrast for the parts of a control), all the way round; a ticked
// one shows a mark at least as strong inside it.
void TestKeepBoxes::keepBoxesStandOut() {
  QFETCH(QString, style);
  QFETCH(QPalette, palette);
  DesktopStyle desktopStyle(style);
  DesktopPalette desktopPalette(palette);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  CheckBox* box = form.cmdKeep[1];
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  const QColor window = palette.color(QPalette::Window);

  const QImage clear = Grab(box);
  QRect drawn;
  for (int y = room.top(); y <= room.bottom(); ++y) {
    for (int x = room.left(); x <= room.right(); ++x) {
      if (clear.pixelColor(x, y) != window) drawn |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY2(drawn.width() >= 9 && drawn.width() == drawn.height(),
           qPrintable(QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height())));
  double weakest = 21;
  for (int i = 0; i < drawn.width(); ++i) {
    for (const QPoint& p :
         {QPoint(drawn.left() + i, drawn.top()), QPoint(drawn.left() + i, drawn.bottom()),
          QPoint(drawn.left(), drawn.top() + i), QPoint(drawn.right(), drawn.top() + i)}) {
      weakest = std::min(weakest, ContrastRatio(clear.pixelColor(p), window));
    }
  }
  qInfo("%s, %s window: the unticked box's outline is %.2f : 1 at its weakest", qPrintable(style),
        qPrintable(window.name()), weakest);
  QVERIFY2(weakest >= 3, qPrintable(QString::number(weakest)));

  // Inside the outline an unticked box is one colour; ticked, a mark of at
  // least 3 : 1 against that colour covers a good part of it.
  const QRect inside = drawn.adjusted(1, 1, -1, -1);
  const QColor fill = clear.pixelColor(inside.center());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) QCOMPARE(clear.pixelColor(x, y), fill);
  }
  box->setChecked(true);
  const QImage ticked = Grab(box);
  int marked = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      marked += ContrastRatio(ticked.pixelColor(x, y), fill) >= 3;
    }
  }
  const int area = inside.width() * inside.height();
  QVERIFY2(marked * 8 >= area, qPrintable(QStringLiteral("%1 of %2").arg(marked).arg(area)));
  // The outline stays as it was.
  for (int i = 0; i < drawn.width(); ++i) {
    QCOMPARE(ticked.pixel(drawn.left() + i, drawn.top()),
             clear.pixel(drawn.left() + i, drawn.top()));
  }
}

void TestKeepBoxes::keepIndicatorGrowsWithTheTable_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<double>("pointSize");
  QTest::addColumn<QSize>("window");
  QTest::addColumn<int>("side");
  // The style's own indicator at the designed scale (Fusion 14 pixels,
  // Windows 13, Adwaita's 22-pixel room drawn 16), times the table's scale.
  QTest::newRow("Fusion, 9 pt") << "Fusion" << 9.0 << QSize(528, 184) << 14;
  QTest::newRow("Fusion, 16 pt") << "Fusion" << 16.0 << QSize(891, 311) << 24;
  QTest::newRow("Fusion, 24 pt") << "Fusion" << 24.0 << QSize(1287, 449) << 34;
  QTest::newRow("Windows, 9 pt") << "Windows" << 9.0 << QSize(528, 184) << 13;
  QTest::newRow("Windows, 16 pt") << "Windows" << 16.0 << QSize(891, 311) << 22;
  QTest::newRow("Windows, 24 pt") << "Windows" << 24.0 << QSize(1287, 449) << 32;
  QTest::newRow("Adwaita, 9 pt") << "Adwaita" << 9.0 << QSize(627, 219) << 19;
  QTest::newRow("Adwaita, 16 pt") << "Adwaita" << 16.0 << QSize(1056, 368) << 32;
  QTest::newRow("Adwaita, 24 pt") << "Adwaita" << 24.0 << QSize(1452, 506) << 44;
}

// A Keep box's indicator is drawn as many times larger than at the designed
// scale as the whole table: a square of the given side, outline included,
// left of the caption.
void TestKeepBoxes::keepIndicatorGrowsWithTheTable() {
  QFETCH(QString, style);
  QFETCH(double, pointSize);
  QFETCH(QSize, window);
  QFETCH(int, side);
  DesktopStyle desktopStyle(style);
  DesktopFont desktopFont(pointSize);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  CheckBox* box = form.cmdKeep[1];
  const QImage clear = Grab(box);
  box->setText(QString());
  const QImage blank = Grab(box);
  box->setText(QStringLiteral("Keep"));
  // The indicator: what the box draws with its caption gone, on the
  // window's colour.
  const QColor background = form.palette().color(QPalette::Window);
  QRect drawn;
  for (int y = 0; y < blank.height(); ++y) {
    for (int x = 0; x < blank.width(); ++x) {
      if (blank.pixelColor(x, y) != background) drawn |= QRect(x, y, 1, 1);
    }
  }
  const QRect caption = InkOf(clear, blank).bounds;
  qInfo("%s at %g pt: window %dx%d, indicator %dx%d, caption's ink from column %d",
        qPrintable(style), pointSize, form.width(), form.height(), drawn.width(), drawn.height(),
        caption.left());
  QCOMPARE(form.size(), window);
  QCOMPARE(drawn.size(), QSize(side, side));
  QVERIFY2(caption.left() > drawn.right(), qPrintable(QString::number(caption.left())));
}

// Every Keep box's square is outlined on all four sides in the text colour,
// at whatever device pixel ratio the suite runs (it runs again under
// QT_SCALE_FACTOR 1.25, GNOME's Large Text, and 1.5), counted in device
// pixels: a side that falls between them is a box with no edge there.
void TestKeepBoxes::keepOutlineWholeAtAnyPixelRatio_data() {
  QTest::addColumn<double>("pointSize");
  for (const double points : {9.0, 10.0, 11.0, 12.0, 14.0, 16.0}) {
    QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points))) << points;
  }
}

void TestKeepBoxes::keepOutlineWholeAtAnyPixelRatio() {
  QFETCH(double, pointSize);
  DesktopFont desktopFont(pointSize);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // The focus ring, in the text colour too, goes round another control.
  form.cmdDealNew->setFocus();
  const QColor text = form.palette().color(QPalette::WindowText);
  for (int k = 0; k <= 4; ++k) {
    CheckBox* box = form.cmdKeep[k];
    box->setText(QString());
    const QImage blank = Grab(box);
    box->setText(QStringLiteral("Keep"));
    QRect square;
    for (int y = 0; y < blank.height(); ++y) {
      for (int x = 0; x < blank.width(); ++x) {
        if (blank.pixelColor(x, y) == text) square |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY2(square.width() > 8, qPrintable(QStringLiteral("box %1").arg(k)));
    QVERIFY2(std::abs(square.width() - square.height()) <= 1,
             qPrintable(
                 QStringLiteral("box %1: %2x%3").arg(k).arg(square.width()).arg(square.height())));
    int gaps = 0;
    for (int x = square.left(); x <= square.right(); ++x) {
      gaps += (blank.pixelColor(x, square.top()) != text) +
              (blank.pixelColor(x, square.bottom()) != text);
    }
    for (int y = square.top(); y <= square.bottom(); ++y) {
      gaps += (blank.pixelColor(square.left(), y) != text) +
              (blank.pixelColor(square.right(), y) != text);
    }
    QVERIFY2(gaps == 0,
             qPrintable(QStringLiteral("box %1 at pixel ratio %2: %3 pixels of its outline missing")
                            .arg(k)
                            .arg(blank.devicePixelRatio())
                            .arg(gaps)));
    // Inside the outline, the base colour: an outline, not a filled square.
    QCOMPARE(blank.pixelColor(square.center()), form.palette().color(QPalette::Base));
  }
}

QTEST_MAIN(TestKeepBoxes)
#include "tst_keep_boxes.moc"
