// The keyboard focus as players' desktops show it, measured from grabbed
// pixels: shown from the first frame, following a click, a ring at least 2
// pixels wide that stands out by 3 : 1 from what lies under and beside it
// under every style and palette, and judged again under a new palette.

#include <QTest>

#include "desktop_look.h"

class TestFocusRing : public QObject {
  Q_OBJECT

 private slots:
  void focusShownFromTheStart_data();
  void focusShownFromTheStart();
  void focusFollowsAClick_data();
  void focusFollowsAClick();
  void focusRingStandsOut_data();
  void focusRingStandsOut();
  void focusRingFollowsAPaletteChange();
};

void TestFocusRing::focusShownFromTheStart_data() {
  QTest::addColumn<QString>("style");
  for (const auto& [style, underlined] : kStyles)
    QTest::newRow(style) << QString::fromLatin1(style);
}

// When the window is first shown the focus is on Keep box 0, and the box
// shows it before any key has been pressed: the same box without the focus
// (box 1, alike in every other way) differs from it only by the focus
// frame the style draws round its caption.
void TestFocusRing::focusShownFromTheStart() {
  QFETCH(QString, style);
  DesktopStyle desktopStyle(style);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(QApplication::focusWidget(), form.cmdKeep[0]);
  const QImage focused = Grab(form.cmdKeep[0]);
  const QImage other = Grab(form.cmdKeep[1]);
  QStyleOptionButton option;
  option.initFrom(form.cmdKeep[0]);
  option.text = form.cmdKeep[0]->text();
  option.fontMetrics = QFontMetrics(form.cmdKeep[0]->CaptionFont());
  // Where the box draws its parts, its indicator grown with the table.
  const QRect frame = CheckBox::Layout(*form.cmdKeep[0]->style(), option, form.cmdKeep[0],
                                       form.Fit().scale.Factor())
                          .focus;
  const Ink difference = InkOf(focused, other);
  QVERIFY2(difference.count >= 2 * frame.height(), qPrintable(QString::number(difference.count)));
  QVERIFY2(frame.adjusted(-1, -1, 1, 1).contains(difference.bounds),
           qPrintable(QStringLiteral("%1,%2 %3x%4")
                          .arg(difference.bounds.x())
                          .arg(difference.bounds.y())
                          .arg(difference.bounds.width())
                          .arg(difference.bounds.height())));
}

void TestFocusRing::focusFollowsAClick_data() {
  focusShownFromTheStart_data();
}

// A mouse click moves the focus, and its ring, as a key does, in every
// style: Deal New Game clicked shows the ring at once, all the way round
// (the same button, still under the pointer, with the focus moved back by
// the program differs from it in a band two pixels wide along its ring's
// four sides), and Keep box 0 shows it no more.
void TestFocusRing::focusFollowsAClick() {
  QFETCH(QString, style);
  DesktopStyle desktopStyle(style);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QPushButton* button = form.cmdDealNew;
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), button);
  const QImage focused = Grab(button);
  QCOMPARE(Grab(form.cmdKeep[0]), Grab(form.cmdKeep[1]));
  form.cmdKeep[0]->setFocus();
  const QImage unfocused = Grab(button);
  QStyleOptionButton option;
  option.initFrom(button);
  const QRect ring = PushButtonFocusRing(*button->style(), option, button);
  const Ink difference = InkOf(focused, unfocused);
  const int band =
      2 * kFocusRingWidth * (ring.width() + ring.height()) - 4 * kFocusRingWidth * kFocusRingWidth;
  QVERIFY2(difference.count >= band,
           qPrintable(QStringLiteral("%1 pixels of %2").arg(difference.count).arg(band)));
  QVERIFY(ring.contains(difference.bounds));
}

void TestFocusRing::focusRingStandsOut_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("button");
  QTest::addColumn<double>("pointSize");
  for (const auto& [style, underlined] : kStyles) {
    for (const auto& [name, palette] : TestPalettes()) {
      for (bool button : {false, true}) {
        // The toolkit's default size, and a large one whose caption fills
        // its room as the ring leaves it.
        for (double size : {9.0, 16.0}) {
          QTest::newRow(qPrintable(
              QStringLiteral("%1, %2, %3, %4 pt")
                  .arg(QString::fromLatin1(style), QString::fromLatin1(name),
                       button ? QStringLiteral("Deal New Game") : QStringLiteral("Keep box"))
                  .arg(size)))
              << QString::fromLatin1(style) << palette << button << size;
        }
      }
    }
  }
}

// The focused control, Keep box 0 or Deal New Game, shows a ring at least 2
// pixels wide all the way round, every pixel of it at 3 : 1 or more against
// the same pixel without the focus and against each pixel beside it, clear
// of the caption's ink by a pixel or more, with the caption 2 pixels or more
// inside the control. A Keep box shows nothing else for the focus.
void TestFocusRing::focusRingStandsOut() {
  QFETCH(QString, style);
  QFETCH(QPalette, palette);
  QFETCH(bool, button);
  QFETCH(double, pointSize);
  DesktopStyle desktopStyle(style);
  DesktopPalette desktopPalette(palette);
  DesktopFont desktopFont(pointSize);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QAbstractButton* control = button ? static_cast<QAbstractButton*>(form.cmdDealNew)
                                    : static_cast<QAbstractButton*>(form.cmdKeep[0]);
  QWidget* elsewhere = button ? static_cast<QWidget*>(form.cmdKeep[0]) : form.cmdDealNew;
  // The control and a margin round it, as the window shows them.
  constexpr int kMargin = 4;
  const QRect around(control->mapTo(&form, QPoint(-kMargin, -kMargin)),
                     control->size() + QSize(2 * kMargin, 2 * kMargin));
  const QRect inside(QPoint(kMargin, kMargin), control->size());
  control->setFocus(Qt::TabFocusReason);
  const QImage focused = Grab(&form).copy(around);
  elsewhere->setFocus(Qt::TabFocusReason);
  const QImage unfocused = Grab(&form).copy(around);
  const QString caption = control->text();
  control->setText(QString());
  const QImage bare = Grab(&form).copy(around);
  control->setText(caption);
  const Ink ink = InkOf(unfocused, bare);
  QVERIFY(ink.count > 0);

  // The ring: the pixels the focus changes by 3 : 1 or more.
  const auto strong = [&](int x, int y) {
    return focused.rect().contains(x, y) &&
           ContrastRatio(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3;
  };
  QRect ring;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (strong(x, y)) ring |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY2(!ring.isEmpty(), "no pixel changes by 3 : 1 with the focus");
  // Its width: the fewest such pixels in from its edge, across each side.
  int width = std::min(ring.width(), ring.height());
  const auto across = [&](QPoint p, QPoint step) {
    int run = 0;
    while (strong(p.x(), p.y())) {
      ++run;
      p += step;
    }
    width = std::min(width, run);
  };
  for (int x = ring.left(); x <= ring.right(); ++x) {
    across(QPoint(x, ring.top()), QPoint(0, 1));
    across(QPoint(x, ring.bottom()), QPoint(0, -1));
  }
  for (int y = ring.top(); y <= ring.bottom(); ++y) {
    across(QPoint(ring.left(), y), QPoint(1, 0));
    across(QPoint(ring.right(), y), QPoint(-1, 0));
  }
  // Against the unfocused state along the whole band of that width, and
  // against every pixel beside the ring that is not part of it.
  const QRect hole = ring.adjusted(width, width, -width, -width);
  const auto inBand = [&](int x, int y) { return ring.contains(x, y) && !hole.contains(x, y); };
  double againstUnfocused = 21, againstBeside = 21;
  for (int y = ring.top(); y <= ring.bottom(); ++y) {
    for (int x = ring.left(); x <= ring.right(); ++x) {
      if (!inBand(x, y)) continue;
      const QColor shown = focused.pixelColor(x, y);
      againstUnfocused =
          std::min(againstUnfocused, ContrastRatio(shown, unfocused.pixelColor(x, y)));
      for (const QPoint& n :
           {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)}) {
        if (!focused.rect().contains(n) || inBand(n.x(), n.y())) continue;
        againstBeside = std::min(againstBeside, ContrastRatio(shown, focused.pixelColor(n)));
      }
    }
  }
  // The caption's ink lies inside the hole, a pixel or more clear of the
  // ring, and 2 pixels or more inside the control.
  const int clearOfRing =
      std::min({ink.bounds.left() - hole.left(), ink.bounds.top() - hole.top(),
                hole.right() - ink.bounds.right(), hole.bottom() - ink.bounds.bottom()});
  const int insideControl =
      std::min({ink.bounds.left() - inside.left(), ink.bounds.top() - inside.top(),
                inside.right() - ink.bounds.right(), inside.bottom() - ink.bounds.bottom()});
  const QString found =
      QStringLiteral(
          "ring %1x%2 at %3,%4 of the control, %5 px wide, %6 : 1 against the unfocused state, "
          "%7 : 1 against what lies beside it; the caption %8 px clear of it, %9 px inside the "
          "control")
          .arg(ring.width())
          .arg(ring.height())
          .arg(ring.x() - kMargin)
          .arg(ring.y() - kMargin)
          .arg(width)
          .arg(againstUnfocused, 0, 'f', 2)
          .arg(againstBeside, 0, 'f', 2)
          .arg(clearOfRing)
          .arg(insideControl);
  qInfo("%s", qPrintable(found));
  QVERIFY2(width >= 2, qPrintable(found));
  QVERIFY2(againstUnfocused >= 3 && againstBeside >= 3, qPrintable(found));
  QVERIFY2(clearOfRing >= 1 && insideControl >= 2, qPrintable(found));
  // The Keep box's focus is the ring alone: nothing else changes, the
  // caption included.
  if (!button) {
    for (int y = 0; y < focused.height(); ++y) {
      for (int x = 0; x < focused.width(); ++x) {
        QVERIFY2(
            focused.pixel(x, y) == unfocused.pixel(x, y) || inBand(x, y),
            qPrintable(
                QStringLiteral("%1,%2 changes; %3").arg(x - kMargin).arg(y - kMargin).arg(found)));
      }
    }
  }
}

// The ring's colour, judged once and kept, is judged again under a new
// palette: a focused Deal New Game, drawn under the light palette, then
// under white on black, is drawn as a fresh window under white on black
// draws it.
void TestFocusRing::focusRingFollowsAPaletteChange() {
  const std::vector<std::pair<const char*, QPalette>> palettes = TestPalettes();
  const QPalette& light = palettes[0].second;
  const QPalette& whiteOnBlack = palettes[2].second;
  const auto dealGrab = [](Form1& form) {
    form.cmdDealNew->setFocus(Qt::TabFocusReason);
    return Grab(&form).copy(form.cmdDealNew->geometry());
  };
  std::optional<DesktopPalette> desktopPalette(std::in_place, light);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  const QImage before = dealGrab(form);
  desktopPalette.reset();
  desktopPalette.emplace(whiteOnBlack);
  QCoreApplication::processEvents();
  const QImage after = dealGrab(form);
  Form1 fresh;
  fresh.show();
  QVERIFY(QTest::qWaitForWindowActive(&fresh));
  QVERIFY(before != after);
  QCOMPARE(after, dealGrab(fresh));
}

QTEST_MAIN(TestFocusRing)
#include "tst_focus_ring.moc"
