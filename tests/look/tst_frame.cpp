// The frame and the cards in it as players' desktops show them, measured
// from grabbed pixels: the card signs against what lies behind them under a
// light and a dark palette; and at 8 to 12 points the frame's border running
// through its caption, clear of it and of the card faces, and the caption in
// the active WindowText colour.

#include <QTest>

#include "desktop_look.h"

class TestFrame : public QObject {
  Q_OBJECT

 private slots:
  void cardSignsStandOut_data();
  void cardSignsStandOut();
  void frameDrawsCaptionOnItsTopEdge_data();
  void frameDrawsCaptionOnItsTopEdge();
  void frameLineCentredAndBrokenForCaption_data();
  void frameLineCentredAndBrokenForCaption();
  void cardFacesLeaveTheBorder_data();
  void cardFacesLeaveTheBorder();
  void frameCaptionInActiveWindowText_data();
  void frameCaptionInActiveWindowText();
  void frameCaptionClearOfTheFaces_data();
  void frameCaptionClearOfTheFaces();
};

void TestFrame::cardSignsStandOut_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("light Fusion palette") << QApplication::style()->standardPalette();
  QTest::newRow("qt6ct darker scheme") << DarkerPalette();
}

// Every card, rank and sign, in its base colour, against what is drawn right
// behind each of its pixels: the same window with that label hidden.
void TestFrame::cardSignsStandOut() {
  QFETCH(QPalette, palette);
  DesktopPalette desktop(palette);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  double worst = 21;
  QString worstAt;
  for (int first = 0; first < 52; first += 5) {
    for (int k = 0; k <= 4; ++k) {
      const int card = (first + k) % 52;
      const int suit = 1 + card / 13;
      // The base colours: spades and clubs black, hearts and diamonds red.
      const std::uint32_t colour = suit == 2 || suit == 4 ? 255 : 0;
      form.lblVal[k]->SetCaption(RankCaption(2 + card % 13));
      form.lblSuit[k]->SetCaption(SuitCode(suit));
      form.lblVal[k]->SetForeColor(colour);
      form.lblSuit[k]->SetForeColor(colour);
    }
    // A column's two labels overlap and share the card's colour: what lies
    // behind the card is what is there with both hidden.
    for (int k = 0; k <= 4; ++k) {
      const QImage shown = Grab(&form);
      form.lblVal[k]->hide();
      form.lblSuit[k]->hide();
      const QImage behind = Grab(&form);
      form.lblVal[k]->show();
      form.lblSuit[k]->show();
      const QColor ink = form.lblSuit[k]->palette().color(QPalette::WindowText);
      const QString card = form.lblVal[k]->text() + form.lblSuit[k]->text();
      int inkPixels = 0;
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
          if (shown.pixel(x, y) == behind.pixel(x, y)) continue;
          ++inkPixels;
          const double contrast = ContrastRatio(ink, behind.pixelColor(x, y));
          if (contrast < worst) {
            worst = contrast;
            worstAt = QStringLiteral("%1 in %2 at %3,%4 on %5")
                          .arg(card, ink.name())
                          .arg(x)
                          .arg(y)
                          .arg(behind.pixelColor(x, y).name());
          }
        }
      }
      QVERIFY2(inkPixels > 0, qPrintable(card));
    }
  }
  qInfo("worst contrast of a card sign or rank: %.2f : 1 (%s)", worst, qPrintable(worstAt));
  QVERIFY2(worst >= 3.0, qPrintable(QStringLiteral("%1 : 1, %2").arg(worst).arg(worstAt)));
}

void TestFrame::frameDrawsCaptionOnItsTopEdge_data() {
  QTest::addColumn<double>("pointSize");
  QTest::addColumn<QPalette>("palette");
  for (int size : {8, 9, 12}) {
    QTest::newRow(qPrintable(QStringLiteral("%1 pt, light").arg(size)))
        << double(size) << QApplication::style()->standardPalette();
  }
  QTest::newRow("9 pt, dark") << 9.0 << DarkerPalette();
}

// The top border line runs through the caption's ink rows and breaks off for
// the caption; the suit labels are cut at the frame's top edge, and their
// signs begin below the border.
void TestFrame::frameDrawsCaptionOnItsTopEdge() {
  QFETCH(double, pointSize);
  QFETCH(QPalette, palette);
  ShownUnder desktop(pointSize, palette);
  Form1& form = desktop.form;
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  Frame* frame = form.Frame1;
  const QImage window = Grab(&form);
  const FrameTop top = MeasureFrameTop(form);
  const QRgb background = top.background;
  const QImage& shown = top.shown;
  const QImage& withoutCaption = top.withoutCaption;
  const QRect caption = top.caption;
  QVERIFY(!caption.isEmpty());
  const QSize whole = InkSize(frame->CaptionFont(), frame->title());
  QVERIFY(std::abs(caption.width() - whole.width()) <= 1);
  QVERIFY(std::abs(caption.height() - whole.height()) <= 1);
  // It stays above the card labels, and begins where they do.
  QVERIFY2(caption.bottom() < form.lblVal[0]->y(), qPrintable(QString::number(caption.bottom())));
  QVERIFY2(std::abs(caption.left() - form.lblVal[0]->x()) <= 1,
           qPrintable(QStringLiteral("the caption's ink begins at %1, the first card at %2")
                          .arg(caption.left())
                          .arg(form.lblVal[0]->x())));

  // The border: the first row drawn across nearly the whole frame.
  int border = -1;
  for (int y = 0; y < shown.height() && border < 0; ++y) {
    int drawn = 0;
    for (int x = 0; x < shown.width(); ++x) drawn += shown.pixel(x, y) != background;
    if (drawn >= shown.width() * 9 / 10) border = y;
  }
  qInfo("at %g pt the frame's top border is on row %d, the caption's ink on rows %d to %d",
        pointSize, border, caption.top(), caption.bottom());
  QVERIFY2(border >= caption.top() && border <= caption.bottom(),
           qPrintable(QString::number(border)));
  // It stops before the caption and goes on after it...
  QVERIFY(shown.pixel(0, border) != background);
  QVERIFY(shown.pixel(caption.right() + caption.width(), border) != background);
  // ...and nothing but the caption is drawn on it across the caption.
  for (int x = caption.left(); x <= caption.right(); ++x) {
    const bool ink = shown.pixel(x, border) != withoutCaption.pixel(x, border);
    QVERIFY2(ink || shown.pixel(x, border) == background, qPrintable(QString::number(x)));
  }

  for (int k = 0; k <= 4; ++k) {
    // The suit label's top stands above the frame and is cut off...
    QVERIFY(form.lblSuit[k]->y() < 0);
    const QImage sign = Grab(frame);
    form.lblSuit[k]->hide();
    const QImage noSign = Grab(frame);
    form.lblSuit[k]->show();
    // ...so its sign begins below the frame's border.
    QVERIFY2(InkOf(sign, noSign).bounds.top() > border + 1, qPrintable(QString::number(k)));
  }
  // Nothing is drawn above the frame.
  for (int y = 0; y < frame->y(); ++y) {
    for (int x = 0; x < window.width(); ++x) QCOMPARE(window.pixel(x, y), background);
  }
}

void TestFrame::frameLineCentredAndBrokenForCaption_data() {
  frameDrawsCaptionOnItsTopEdge_data();
}

// The top border line runs through the middle of the caption's ink rows,
// within a row, and breaks off with a clear gap on either side of it: at
// least a column, and no wider than the caption is high.
void TestFrame::frameLineCentredAndBrokenForCaption() {
  QFETCH(double, pointSize);
  QFETCH(QPalette, palette);
  ShownUnder desktop(pointSize, palette);
  Form1& form = desktop.form;
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const FrameTop top = MeasureFrameTop(form);
  const QString found = Describe(top);
  qInfo("at %g pt: %s", pointSize, qPrintable(found));
  QVERIFY2(!top.caption.isEmpty() && top.lineTop >= 0, qPrintable(found));

  const double line = (top.lineTop + top.lineBottom) / 2.0;
  const double caption = (top.caption.top() + top.caption.bottom()) / 2.0;
  QVERIFY2(std::abs(line - caption) <= 0.5,
           qPrintable(QStringLiteral("the line's middle is row %1, the caption's %2; %3")
                          .arg(line)
                          .arg(caption)
                          .arg(found)));
  const int before = top.caption.left() - top.lineEnds - 1;
  const int after = top.lineResumes - top.caption.right() - 1;
  QVERIFY2(
      top.lineEnds >= 0 && before >= 1 && before <= top.caption.height(),
      qPrintable(QStringLiteral("%1 clear columns before the caption; %2").arg(before).arg(found)));
  QVERIFY2(
      top.lineResumes >= 0 && after >= 1 && after <= top.caption.height(),
      qPrintable(QStringLiteral("%1 clear columns after the caption; %2").arg(after).arg(found)));
  // In the gaps nothing is drawn on the line's rows but the caption: with
  // the caption in the background's colour, nothing but the background
  // (give or take the one step antialiasing rounds the colour by).
  const auto background = [&top](QRgb pixel) {
    return std::abs(qRed(pixel) - qRed(top.background)) <= 1 &&
           std::abs(qGreen(pixel) - qGreen(top.background)) <= 1 &&
           std::abs(qBlue(pixel) - qBlue(top.background)) <= 1;
  };
  for (int y = top.lineTop; y <= top.lineBottom; ++y) {
    for (int x = top.lineEnds + 1; x < top.lineResumes; ++x) {
      QVERIFY2(background(top.withoutCaption.pixel(x, y)),
               qPrintable(QStringLiteral("drawn at %1,%2; %3").arg(x).arg(y).arg(found)));
    }
  }
}

void TestFrame::cardFacesLeaveTheBorder_data() {
  frameDrawsCaptionOnItsTopEdge_data();
}

// The card faces paint only inside the frame's border: what they change,
// seen by hiding them, lies below the top line, inside the other three
// lines, and clear of the caption and its gaps in the line.
void TestFrame::cardFacesLeaveTheBorder() {
  QFETCH(double, pointSize);
  QFETCH(QPalette, palette);
  ShownUnder desktop(pointSize, palette);
  Form1& form = desktop.form;
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // The frame measured as it is drawn without the faces.
  for (int k = 0; k <= 4; ++k) form.cardFaces[k]->hide();
  const FrameTop top = MeasureFrameTop(form);
  for (int k = 0; k <= 4; ++k) form.cardFaces[k]->show();
  QVERIFY2(!top.caption.isEmpty() && top.lineTop >= 0 && top.lineResumes > 0,
           qPrintable(Describe(top)));
  const QImage withFaces = Grab(form.Frame1);

  const int border = top.lineBottom - top.lineTop + 1;
  const QRect inside = top.shown.rect().adjusted(border, top.lineBottom + 1, -border, -border);
  const QRect caption(QPoint(top.lineEnds + 1, 0),
                      QPoint(top.lineResumes - 1, top.caption.bottom()));
  int painted = 0;
  for (int y = 0; y < top.shown.height(); ++y) {
    for (int x = 0; x < top.shown.width(); ++x) {
      if (withFaces.pixel(x, y) == top.shown.pixel(x, y)) continue;
      ++painted;
      QVERIFY2(inside.contains(x, y) && !caption.contains(x, y),
               qPrintable(QStringLiteral("a card face paints %1,%2, outside %3,%4 %5x%6 or in the "
                                         "caption's place; %7")
                              .arg(x)
                              .arg(y)
                              .arg(inside.x())
                              .arg(inside.y())
                              .arg(inside.width())
                              .arg(inside.height())
                              .arg(Describe(top))));
    }
  }
  QVERIFY(painted > 1000);
}

void TestFrame::frameCaptionInActiveWindowText_data() {
  QTest::addColumn<bool>("activeWindow");
  QTest::newRow("active window") << true;
  QTest::newRow("inactive window") << false;
}

// The caption is drawn in the palette's active WindowText colour, whether the
// window is active or not, and in no other role's colour: every pixel of its
// ink is that colour, or that colour blended over the background at its
// edges.
void TestFrame::frameCaptionInActiveWindowText() {
  QFETCH(bool, activeWindow);
  const QColor active(0x10, 0x60, 0xA0);
  QPalette palette = QApplication::style()->standardPalette();
  palette.setColor(QPalette::Active, QPalette::WindowText, active);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0xA0, 0x10, 0x60));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x60, 0xA0, 0x10));
  DesktopPalette desktopPalette(palette);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QWidget other;
  if (!activeWindow) {
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!form.isActiveWindow());
  }
  // The caption's ink: what is drawn where the line breaks off for it,
  // above the card labels.
  const FrameTop top = MeasureFrameTop(form);
  QVERIFY2(top.lineResumes > 0, qPrintable(Describe(top)));
  int ink = 0, solid = 0;
  for (int y = 0; y < form.lblVal[0]->y(); ++y) {
    for (int x = top.lineEnds + 1; x < top.lineResumes; ++x) {
      const QRgb pixel = top.shown.pixel(x, y);
      if (pixel == top.background) continue;
      ++ink;
      solid += pixel == active.rgb();
      QVERIFY2(BlendOf(pixel, top.background, active.rgb()),
               qPrintable(QStringLiteral("%1 at %2,%3 is no blend of %4 over %5")
                              .arg(QColor(pixel).name())
                              .arg(x)
                              .arg(y)
                              .arg(active.name(), QColor(top.background).name())));
    }
  }
  QVERIFY2(ink >= 50, qPrintable(QStringLiteral("%1 px of caption").arg(ink)));
  QVERIFY2(solid >= 5, qPrintable(QStringLiteral("%1 px in %2").arg(solid).arg(active.name())));
}

void TestFrame::frameCaptionClearOfTheFaces_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<double>("pointSize");
  for (const char* style : {"Fusion", "Adwaita-Dark"}) {
    for (const double points : {9.0, 16.0, 24.0}) {
      QTest::newRow(qPrintable(QStringLiteral("%1, %2 pt").arg(style).arg(points)))
          << QString::fromLatin1(style) << points;
    }
  }
}

// The frame's caption stands on the window's own colour all round: its ink
// and the rows of the gap below it touch no white of the card faces, so that
// its WindowText, light under a dark style, is legible against the window.
void TestFrame::frameCaptionClearOfTheFaces() {
  QFETCH(QString, style);
  QFETCH(double, pointSize);
  DesktopStyle desktopStyle(style);
  DesktopFont desktopFont(pointSize);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const FrameTop top = MeasureFrameTop(form);
  QVERIFY2(!top.caption.isEmpty(), qPrintable(Describe(top)));
  // A clear row for every eight rows of the caption's ink, or part of eight.
  const int gap = (top.caption.height() + 7) / 8;
  const QRect around = top.caption.adjusted(-1, 0, 1, gap);
  int faces = 0;
  int firstFaceRow = -1;
  for (int y = around.top(); y < top.shown.height() && firstFaceRow < 0; ++y) {
    for (int x = top.caption.left(); x <= top.caption.right(); ++x) {
      if (top.withoutCaption.pixel(x, y) != CardFace::Colour().rgb()) continue;
      if (around.contains(x, y)) ++faces;
      if (firstFaceRow < 0) firstFaceRow = y;
    }
  }
  qInfo("%s at %g pt: caption's ink on rows %d..%d, the faces from row %d below it",
        qPrintable(style), pointSize, top.caption.top(), top.caption.bottom(), firstFaceRow);
  QCOMPARE(faces, 0);
  // Right below the gap, or where the face under the caption begins if that
  // is lower still (the faces cover the card labels alone).
  QCOMPARE(firstFaceRow, std::max(top.caption.bottom() + gap + 1, form.cardFaces[0]->y()));
  const QColor text = form.palette().color(QPalette::Active, QPalette::WindowText);
  QVERIFY2(ContrastRatio(text, QColor(top.background)) >= 4.5,
           qPrintable(QString::number(ContrastRatio(text, QColor(top.background)))));
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
