// The captions the window draws and the focus ring as players' desktops
// show them under every mix of style and palette, measured from grabbed
// pixels: the Keep boxes', the frame's, the status line's and the command
// buttons' captions at 4.5 : 1 or more against what lies under them (a
// button's face as its style paints it), and the ring at 3 : 1 or more
// against what lies beside it. The palette reaches the
// controls as Qt 6.8's GTK theme hands it, and the window as the style
// paints it (Adwaita's styles in their own palette, whatever the desktop's).

#include <QTest>

#include "desktop_look.h"

class TestLegibility : public QObject {
  Q_OBJECT

 private slots:
  void captionsAndRingStandOut_data();
  void captionsAndRingStandOut();
};

namespace {

// The contrast of a caption's ink, the pixels where with (the control with
// its caption) differs from without (the same without it), against what
// lies under it: the ink's colour is that of its pixel that stands out
// most from the pixel under it (one its strokes cover whole), set against
// each pixel under the ink. Adwaita's styles draw a button's caption over
// an emboss, the caption a pixel off in a colour on the other side of the
// face's: the caption's own ink is that on the side, lighter or darker than
// what lies under it, of the more pixels.
struct CaptionContrast {
  double ratio = 21;
  QColor ink, under;
  int pixels = 0;
};

CaptionContrast MeasureCaption(const QImage& with, const QImage& without) {
  const Ink ink = InkOf(with, without);
  const auto lighter = [&](int x, int y) {
    return RelativeLuminance(with.pixelColor(x, y)) > RelativeLuminance(without.pixelColor(x, y));
  };
  int lighterPixels = 0;
  for (int y = ink.bounds.top(); y <= ink.bounds.bottom(); ++y) {
    for (int x = ink.bounds.left(); x <= ink.bounds.right(); ++x) {
      if (Inked(ink, x, y) && lighter(x, y)) ++lighterPixels;
    }
  }
  const bool light = 2 * lighterPixels > ink.count;
  CaptionContrast found;
  found.pixels = ink.count;
  double strongest = 0;
  for (int y = ink.bounds.top(); y <= ink.bounds.bottom(); ++y) {
    for (int x = ink.bounds.left(); x <= ink.bounds.right(); ++x) {
      if (!Inked(ink, x, y) || lighter(x, y) != light) continue;
      const double contrast = ContrastRatio(with.pixelColor(x, y), without.pixelColor(x, y));
      if (contrast > strongest) {
        strongest = contrast;
        found.ink = with.pixelColor(x, y);
      }
    }
  }
  for (int y = ink.bounds.top(); y <= ink.bounds.bottom(); ++y) {
    for (int x = ink.bounds.left(); x <= ink.bounds.right(); ++x) {
      if (!Inked(ink, x, y)) continue;
      const double contrast = ContrastRatio(found.ink, without.pixelColor(x, y));
      if (contrast < found.ratio) {
        found.ratio = contrast;
        found.under = without.pixelColor(x, y);
      }
    }
  }
  if (ink.count == 0) found.ratio = 1;
  return found;
}

QString Describe(const char* what, const CaptionContrast& c) {
  return QStringLiteral("%1: %2 : 1, ink %3 on %4 (%5 px)")
      .arg(QString::fromLatin1(what))
      .arg(c.ratio, 0, 'f', 2)
      .arg(c.ink.name(), c.under.name())
      .arg(c.pixels);
}

}  // namespace

void TestLegibility::captionsAndRingStandOut_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<QPalette>("palette");
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const std::pair<const char*, QPalette> palettes[] = {{"light", fusion->standardPalette()},
                                                       {"qt6ct darker", DarkerPalette()}};
  for (const auto& [style, underlined] : kStyles) {
    for (const auto& [name, palette] : palettes) {
      QTest::newRow(qPrintable(
          QStringLiteral("%1, %2").arg(QString::fromLatin1(style), QString::fromLatin1(name))))
          << QString::fromLatin1(style) << palette;
    }
  }
}

// Every Keep box's caption, the frame's, the status line's and the command
// buttons' (Trade Cards as a deal enables it) at 4.5 : 1 or more against
// each pixel under its ink; the ring round Keep box 0, the
// pixels the focus changes, at 3 : 1 or more against each pixel beside it
// and against the same pixel without the focus.
void TestLegibility::captionsAndRingStandOut() {
  QFETCH(QString, style);
  QFETCH(QPalette, palette);
  DesktopStyle desktopStyle(style);
  // Adwaita's styles draw the window in their own palette whatever the
  // desktop's; the others in the desktop's.
  const bool ownWindow = style.startsWith(QStringLiteral("Adwaita"));
  DesktopPalette desktopPalette(ownWindow ? QApplication::style()->standardPalette() : palette);
  Form1 form;
  // The desktop's palette on the controls, as Qt 6.8's GTK theme sets one
  // for the classes of check boxes, buttons, labels and group boxes.
  for (QWidget* control : std::initializer_list<QWidget*>{
           form.cmdKeep[0], form.cmdKeep[1], form.cmdKeep[2], form.cmdKeep[3], form.cmdKeep[4],
           form.Frame1, form.lblStatus, form.cmdTrade, form.cmdDealNew}) {
    control->setPalette(palette);
  }
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  // A control as the window shows it: a grab of the control alone fills
  // what lies under it with its own palette's background.
  const auto shown = [&form](QWidget* control) {
    return Grab(&form).copy(QRect(control->mapTo(&form, QPoint()), control->size()));
  };
  QStringList found;
  double worstCaption = 21;
  const auto note = [&](const char* what, const CaptionContrast& c) {
    found << Describe(what, c);
    worstCaption = std::min(worstCaption, c.ratio);
  };

  // The ring, round Keep box 0's caption, against what lies beside it.
  form.cmdKeep[0]->setFocus(Qt::TabFocusReason);
  const QImage focused = shown(form.cmdKeep[0]);
  form.cmdDealNew->setFocus(Qt::TabFocusReason);
  const QImage unfocused = shown(form.cmdKeep[0]);
  const Ink ring = InkOf(focused, unfocused);
  double ringContrast = ring.count > 0 ? 21 : 1;
  for (int y = ring.bounds.top(); y <= ring.bounds.bottom(); ++y) {
    for (int x = ring.bounds.left(); x <= ring.bounds.right(); ++x) {
      if (!Inked(ring, x, y)) continue;
      const QColor ringPixel = focused.pixelColor(x, y);
      ringContrast = std::min(ringContrast, ContrastRatio(ringPixel, unfocused.pixelColor(x, y)));
      for (const QPoint& n :
           {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)}) {
        if (!focused.rect().contains(n) || Inked(ring, n.x(), n.y())) continue;
        ringContrast = std::min(ringContrast, ContrastRatio(ringPixel, focused.pixelColor(n)));
      }
    }
  }
  found << QStringLiteral("ring: %1 : 1 (%2 px)").arg(ringContrast, 0, 'f', 2).arg(ring.count);

  // The captions, the focus elsewhere.
  for (int k = 0; k <= 4; ++k) {
    CheckBox* box = form.cmdKeep[k];
    const QString caption = box->text();
    const QImage with = shown(box);
    box->setText(QString());
    const QImage without = shown(box);
    box->setText(caption);
    note("Keep", MeasureCaption(with, without));
  }
  {
    StatusLine* status = form.lblStatus;
    const QString caption = status->text();
    const QImage with = shown(status);
    status->setText(QString());
    const QImage without = shown(status);
    status->setText(caption);
    note("status line", MeasureCaption(with, without));
  }
  {
    // The frame's caption hidden, drawn in the colour under it: its
    // palette's text and window colours both that colour (so that the
    // palette's own pairing asks for nothing that stands out). The
    // caption's ink takes the frame's top rows, as many as its letters are
    // high, from where the controls inside begin (the first rank label).
    Frame* frame = form.Frame1;
    const QRect box = QFontMetrics(frame->CaptionFont()).tightBoundingRect(frame->title());
    const QRect room(form.lblVal[0]->x(), 0, box.width(), box.height());
    const QImage with = shown(frame).copy(room);
    QHash<QRgb, int> counts;
    for (int y = 0; y < with.height(); ++y) {
      for (int x = 0; x < with.width(); ++x) ++counts[with.pixel(x, y)];
    }
    QRgb under = with.pixel(0, 0);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      if (it.value() > counts.value(under)) under = it.key();
    }
    QPalette hidden = palette;
    hidden.setColor(QPalette::WindowText, QColor(under));
    hidden.setColor(QPalette::Window, QColor(under));
    frame->setPalette(hidden);
    const QImage without = shown(frame).copy(room);
    frame->setPalette(palette);
    note("Hand", MeasureCaption(with, without));
  }
  {
    // The buttons' captions on the faces their style paints, the focus on a
    // control without one.
    form.cmdDealNew->click();
    QVERIFY(form.cmdTrade->isEnabled());
    form.cmdKeep[0]->setFocus(Qt::TabFocusReason);
    for (CommandButton* button : {form.cmdDealNew, form.cmdTrade}) {
      const QString caption = button->text();
      const QImage with = shown(button);
      button->setText(QString());
      const QImage without = shown(button);
      button->setText(caption);
      note(qPrintable(QString(caption).remove(QLatin1Char('&'))), MeasureCaption(with, without));
    }
  }
  const QString all = found.join(QStringLiteral("; "));
  qInfo("%s", qPrintable(all));
  QVERIFY2(worstCaption >= 4.5, qPrintable(all));
  QVERIFY2(ringContrast >= 3, qPrintable(all));
}

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
