// The table as players' desktops show it, measured from grabbed pixels:
// every caption under each of Debian's Qt styles at desktop default fonts of
// 6 to 24 points (and one given in pixels), drawn whole in its control; the
// table fitted to its screen, or refused in one line where no usable table
// can be drawn; and the table laid out again as a fresh start when the
// desktop's font, style or device pixel ratio changes while it is shown.

#include <QTest>

#include "designed_pixels.h"
#include "desktop_look.h"

class TestDesktopLook : public QObject {
  Q_OBJECT

 private slots:
  void tableGrowsEvenly_data();
  void tableGrowsEvenly();
  void captionsFittedToTheirRooms_data();
  void captionsFittedToTheirRooms();
  void noSmallerScaleWouldDo_data();
  void noSmallerScaleWouldDo();
  void tableFitsItsScreen_data();
  void tableFitsItsScreen();
  void unusableDesktopsRefused_data();
  void unusableDesktopsRefused();
  void windowNoLargerThanItsScreen();
  void tableLaidOutAgainOnDesktopChange_data();
  void tableLaidOutAgainOnDesktopChange();
  void tableKeepsItsSizeAtANewRatio_data();
  void tableKeepsItsSizeAtANewRatio();
};

namespace {

// The desktops the caption tests run under: each of Debian's Qt styles at
// desktop default fonts of 6 to 24 points, one given in pixels, and faces
// whose metrics bind the scale where DejaVu Sans's never do.
void DesktopFontRows() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<bool>("underlined");
  QTest::addColumn<QFont>("desktop");
  for (const auto& [style, underlined] : kStyles) {
    for (int size : {6, 8, 9, 10, 12, 14, 16, 18, 24}) {
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPointSize(size);
      QTest::newRow(qPrintable(QStringLiteral("%1, %2 pt").arg(style).arg(size)))
          << QString::fromLatin1(style) << underlined << font;
    }
  }
  QFont pixels(QStringLiteral("DejaVu Sans"));
  pixels.setPixelSize(18);
  QTest::newRow("Fusion, 18 px") << QStringLiteral("Fusion") << true << pixels;
  // Faces of Debian's with other metrics, where DejaVu Sans's never show
  // what binds the scale: in DejaVu Sans Mono the royal flush's long
  // message is the widest caption for its room; in URW's Nimbus Sans the
  // status line's height is, with no pixel to spare.
  for (const char* family : {"DejaVu Sans Mono", "Nimbus Sans"}) {
    for (int size : {10, 12, 16}) {
      QFont font(QString::fromLatin1(family));
      font.setPointSize(size);
      QTest::newRow(qPrintable(QStringLiteral("Fusion, %1 %2 pt").arg(family).arg(size)))
          << QStringLiteral("Fusion") << true << font;
    }
  }
  // The tests' own faces, where the line's height binds in every room by
  // far: Zelmar Tall Line's narrow glyphs stand on a line three times as
  // high as they are, so that a caption fitted by its width alone overflows
  // its room's height; Zelmar Short Caps' ink is a fifth of its line's
  // height, so that one fitted by the height of its ink does.
  for (const char* family : {"Zelmar Tall Line", "Zelmar Short Caps"}) {
    for (int size : {10, 12}) {
      QFont font(QString::fromLatin1(family));
      font.setPointSize(size);
      QTest::newRow(qPrintable(QStringLiteral("Fusion, %1 %2 pt").arg(family).arg(size)))
          << QStringLiteral("Fusion") << true << font;
    }
  }
}

// A desktop font's size in its own unit, points or pixels, and the next
// step up from a size, as the captions are fitted on.
struct DesktopSize {
  explicit DesktopSize(const QFont& desktop)
      : inPixels(desktop.pointSizeF() <= 0),
        size(inPixels ? desktop.pixelSize() : desktop.pointSizeF()) {}
  double Of(const QFont& font) const {
    return inPixels ? double(font.pixelSize()) : font.pointSizeF();
  }
  QFont Larger(const QFont& font) const {
    QFont next = font;
    if (inPixels) {
      next.setPixelSize(font.pixelSize() + 1);
    } else {
      next.setPointSizeF(font.pointSizeF() + 0.25);
    }
    return next;
  }
  // The smallest size a caption may be drawn at: 85% of the desktop's, on
  // its steps.
  QFont Smallest(const QFont& desktop) const {
    QFont smallest = desktop;
    if (inPixels) {
      smallest.setPixelSize(static_cast<int>(std::ceil(0.85 * size)));
    } else {
      smallest.setPointSizeF(std::ceil(0.85 * size * 4) / 4);
    }
    return smallest;
  }
  bool inPixels;
  double size;
};

// The text's advance and line height in a room.
std::function<bool(const QFont&)> FitsIn(const QSize& room, const QString& text) {
  return [room, text](const QFont& font) {
    const QSize needed = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
  };
}

// The frame's caption's letters stand above the card labels, clear of the
// frame's sides by as much as the labels are.
std::function<bool(const QFont&)> AboveTheCards(const QString& title, const QSize& frameSize,
                                                QPoint origin) {
  return [frameSize, origin, title](const QFont& f) {
    const QRect ink = QFontMetrics(f).tightBoundingRect(title);
    return -ink.top() <= origin.y() && ink.width() <= frameSize.width() - 2 * origin.x();
  };
}

// The table shown under a row's style and desktop font, and the scale it
// was laid out at: a whole number of sixteenths, as the window's width (528
// pixels a unit) shows.
struct DesktopTable {
  DesktopTable(const QString& styleName, const QFont& font) : style(styleName), desktopFont(font) {
    form.show();
    exposed = QTest::qWaitForWindowExposed(&form);
    // The box with the focus would draw its focus frame only with a caption.
    form.cmdKeep[0]->clearFocus();
    scale = std::round(form.width() / 33.0) / 16.0;
  }
  DesktopStyle style;
  DesktopFont desktopFont;
  Form1 form;
  bool exposed = false;
  double scale = 1;
};

// The face asked for, not a stand-in for one that is missing (a family that
// two foundries have comes with the foundry's name after it).
#define VERIFY_FACE_INSTALLED(desktop)                                 \
  QVERIFY2(QFontInfo(desktop).family().startsWith((desktop).family()), \
           qPrintable(QFontInfo(desktop).family()))

}  // namespace

void TestDesktopLook::tableGrowsEvenly_data() {
  DesktopFontRows();
}

// The layout grows evenly, every control and the card faces alike, where a
// desktop's text is larger than it was drawn up for; the designed text sizes
// keep the designed pixels.
void TestDesktopLook::tableGrowsEvenly() {
  QFETCH(QString, style);
  QFETCH(QFont, desktop);
  VERIFY_FACE_INSTALLED(desktop);
  // How much of its label's height a spade's ink fills in the table at its
  // designed size (Fusion, the default 9 points).
  const double designedSign = [] {
    Form1 designed;
    return SignShare(designed.lblSuit[1]);
  }();
  DesktopTable table(style, desktop);
  QVERIFY(table.exposed);
  const Form1& form = table.form;
  const DesignedPixels px{table.scale};
  QCOMPARE(form.size(), QSize(px(kFormWidth), px(kFormHeight)));
  for (const ControlRow& row : kControls) {
    QVERIFY2(form.Widget(row)->geometry() == px.Box(row.box),
             qPrintable(QStringLiteral("%1(%2)").arg(QLatin1String(row.text)).arg(row.index)));
  }
  QCOMPARE(form.lblVal[1]->font().pointSizeF(), 48 * table.scale);
  // The suit signs grow with it too, as much as their labels, a pixel
  // either way for the rounding of each.
  const double signHeight = SignShare(form.lblSuit[1]) * form.lblSuit[1]->height();
  QVERIFY2(std::abs(signHeight - designedSign * form.lblSuit[1]->height()) <= 2,
           qPrintable(QStringLiteral("a spade %1 px high in a %2 px label; %3 at the designed size")
                          .arg(signHeight)
                          .arg(form.lblSuit[1]->height())
                          .arg(designedSign * form.lblSuit[1]->height())));
  const bool designedText = desktop.pointSize() == 8 || desktop.pointSize() == 9;
  if (designedText && (style == "Fusion" || style == "Windows")) QCOMPARE(table.scale, 1.0);
}

void TestDesktopLook::captionsFittedToTheirRooms_data() {
  DesktopFontRows();
}

// The buttons, Keep boxes, the frame and every status text: each caption is
// drawn whole inside the room its style gives its text, at the largest size
// up to the desktop's that fits there and never below 85% of it.
void TestDesktopLook::captionsFittedToTheirRooms() {
  QFETCH(QString, style);
  QFETCH(bool, underlined);
  QFETCH(QFont, desktop);
  VERIFY_FACE_INSTALLED(desktop);
  DesktopTable table(style, desktop);
  QVERIFY(table.exposed);
  Form1& form = table.form;
  const DesktopSize desktopSize(desktop);
  QStringList report;
  // Its size is at least 85% of the desktop's, the largest that fits on
  // the quarter-point (or pixel) steps down from the desktop's.
  const auto verifyFitted = [&](const QFont& font, const std::function<bool(const QFont&)>& fits,
                                const QString& what) {
    const double size = desktopSize.Of(font);
    QCOMPARE(font.family(), desktop.family());
    QVERIFY2(size >= 0.85 * desktopSize.size && size <= desktopSize.size,
             qPrintable(QStringLiteral("%1 at %2").arg(what).arg(size)));
    QVERIFY2(fits(font), qPrintable(what));
    QVERIFY2(size == desktopSize.size || !fits(desktopSize.Larger(font)),
             qPrintable(QStringLiteral("%1 at %2 would fit larger").arg(what).arg(size)));
  };

  // A caption's room: its style's contents, less the focus ring's room
  // where they reach the ring's bounds, the box or where the style frames
  // a button's focus.
  const auto room = [](QAbstractButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect bounds =
        element == QStyle::SE_PushButtonContents
            ? button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button)
            : button->rect();
    return RoomInsideFocusRing(button->style()->subElementRect(element, &option, button), bounds);
  };
  for (CommandButton* button : {form.cmdDealNew, form.cmdTrade}) {
    const QRect contents = room(button, QStyle::SE_PushButtonContents);
    verifyFitted(button->CaptionFont(), FitsIn(contents.size(), button->text()), button->text());
    VerifyDrawnWhole(button, contents, underlined);
    report
        << QStringLiteral("%1 %2").arg(button->text()).arg(desktopSize.Of(button->CaptionFont()));
  }
  for (int k = 0; k <= 4; ++k) {
    CheckBox* keep = form.cmdKeep[k];
    // The indicator grows with the table, and the caption's room loses what
    // it gains across, then keeps clear of the focus ring.
    QStyleOptionButton option;
    option.initFrom(keep);
    option.text = keep->text();
    const QRect contents =
        RoomInsideFocusRing(keep->style()
                                ->subElementRect(QStyle::SE_CheckBoxContents, &option, keep)
                                .adjusted(IndicatorGrowth(keep->style(), table.scale), 0, 0, 0),
                            keep->rect());
    verifyFitted(keep->CaptionFont(), FitsIn(contents.size(), keep->text()), keep->text());
    VerifyDrawnWhole(keep, contents);
    if (k == 0) report << QStringLiteral("Keep %1").arg(desktopSize.Of(keep->CaptionFont()));
  }
  TextLabel* status = form.lblStatus;
  double smallestStatus = desktopSize.size;
  for (const QString& text : StatusTexts()) {
    status->setText(text);
    const QFont font = status->CaptionFont();
    const auto fits = [&](const QFont& f) { return StatusFits(f, text, status->size()); };
    verifyFitted(font, fits, text);
    VerifyDrawnWhole(status, status->rect());
    smallestStatus = std::min(smallestStatus, desktopSize.Of(font));
  }
  report << QStringLiteral("status from %1").arg(smallestStatus);
  Frame* frame = form.Frame1;
  verifyFitted(frame->CaptionFont(),
               AboveTheCards(frame->title(), frame->size(), form.lblVal[0]->pos()), frame->title());
  report << QStringLiteral("Hand %1").arg(desktopSize.Of(frame->CaptionFont()));
  qInfo("%s at %g %s: scale %g, window %dx%d, captions %s", qPrintable(style), desktopSize.size,
        desktopSize.inPixels ? "px" : "pt", table.scale, form.width(), form.height(),
        qPrintable(report.join(QStringLiteral(", "))));
}

void TestDesktopLook::noSmallerScaleWouldDo_data() {
  DesktopFontRows();
}

// The layout grows no more than it must: a sixteenth smaller, some caption
// would have to be drawn below 85% of the desktop's size.
void TestDesktopLook::noSmallerScaleWouldDo() {
  QFETCH(QString, style);
  QFETCH(QFont, desktop);
  VERIFY_FACE_INSTALLED(desktop);
  DesktopTable table(style, desktop);
  QVERIFY(table.exposed);
  if (table.scale == 1) return;
  const Form1& form = table.form;
  const QFont smallest = DesktopSize(desktop).Smallest(desktop);
  const double less = table.scale - 1.0 / 16;
  const DesignedPixels at{less};
  QStyleOptionButton option;
  option.state = QStyle::State_Enabled;
  const auto contents = [&](QStyle::SubElement element, Control control, const QString& text) {
    const TwipsBox& box = BoxOf(control);
    option.rect = QRect(0, 0, at(box.width), at(box.height));
    option.text = text;
    const QStyle& style = *QApplication::style();
    return RoomInsideFocusRing(
               style.subElementRect(element, &option, nullptr),
               element == QStyle::SE_PushButtonContents
                   ? style.subElementRect(QStyle::SE_PushButtonFocusRect, &option, nullptr)
                   : option.rect)
        .size();
  };
  // Each Keep box as the window rounds its edges, less the indicator's
  // growth and the focus ring's room.
  const auto keepFits = [&](int k) {
    const TwipsBox& box = BoxOf(Control::cmdKeep, k);
    option.rect = QRect(QPoint(0, 0), at.Box(box).size());
    option.text = QStringLiteral("Keep");
    const QSize room =
        RoomInsideFocusRing(QApplication::style()
                                ->subElementRect(QStyle::SE_CheckBoxContents, &option, nullptr)
                                .adjusted(IndicatorGrowth(QApplication::style(), less), 0, 0, 0),
                            option.rect)
            .size();
    return FitsIn(room, QStringLiteral("Keep"))(smallest);
  };
  const TwipsBox& frameBox = BoxOf(Control::Frame1);
  const TwipsBox& firstRank = FrameContentStart();
  const TwipsBox& statusBox = BoxOf(Control::lblStatus);
  bool allFit =
      FitsIn(contents(QStyle::SE_PushButtonContents, Control::cmdDealNew, form.cmdDealNew->text()),
             form.cmdDealNew->text())(smallest) &&
      FitsIn(contents(QStyle::SE_PushButtonContents, Control::cmdTrade, form.cmdTrade->text()),
             form.cmdTrade->text())(smallest) &&
      keepFits(0) && keepFits(1) && keepFits(2) && keepFits(3) && keepFits(4) &&
      AboveTheCards(form.Frame1->title(), QSize(at(frameBox.width), at(frameBox.height)),
                    QPoint(at(firstRank.left), at(firstRank.top)))(smallest);
  for (const QString& text : StatusTexts()) {
    allFit = allFit && StatusFits(smallest, text, QSize(at(statusBox.width), at(statusBox.height)));
  }
  QVERIFY2(!allFit, qPrintable(QStringLiteral("scale %1 would do").arg(less)));
}

void TestDesktopLook::tableFitsItsScreen_data() {
  QTest::addColumn<QFont>("desktop");
  QTest::addColumn<QSize>("room");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<QSize>("asked");
  QTest::addColumn<QSize>("size");
  const QSize wide(1920, 1200);
  // Where the screen holds what the desktop's text asks for, that is the
  // table: the designed pixels at 9 points, grown at 24.
  QTest::newRow("9 pt, 1920x1200")
      << DejaVu(9) << wide << 1.0 << QSize(528, 184) << QSize(528, 184);
  QTest::newRow("24 pt, 1920x1200")
      << DejaVu(24) << wide << 1.0 << QSize(1287, 449) << QSize(1287, 449);
  QTest::newRow("24 pt, exactly its own size")
      << DejaVu(24) << QSize(1287, 449) << 1.0 << QSize(1287, 449) << QSize(1287, 449);
  // Otherwise the largest sixteenth the screen holds: 31/16 across 1024,
  // 38/16 a pixel short of the 39/16 asked for, 26/16 down 300, 58/16 across
  // 1920 for the 8 times of 200 points, and below the designed size where a
  // scale factor of 4 leaves 480x300.
  QTest::newRow("24 pt, 1024x768")
      << DejaVu(24) << QSize(1024, 768) << 1.0 << QSize(1287, 449) << QSize(1023, 357);
  QTest::newRow("24 pt, a pixel too narrow")
      << DejaVu(24) << QSize(1286, 449) << 1.0 << QSize(1287, 449) << QSize(1254, 437);
  QTest::newRow("24 pt, 2000x300")
      << DejaVu(24) << QSize(2000, 300) << 1.0 << QSize(1287, 449) << QSize(858, 299);
  QTest::newRow("200 pt, 1920x1200")
      << DejaVu(200) << wide << 1.0 << QSize(4224, 1472) << QSize(1914, 667);
  QTest::newRow("9 pt at scale factor 4, 480x300")
      << DejaVu(9) << QSize(480, 300) << 4.0 << QSize(528, 184) << QSize(462, 161);
  // Text of 5 points still makes lines of 6 pixels or more.
  QTest::newRow("5 pt, 1920x1200")
      << DejaVu(5) << wide << 1.0 << QSize(528, 184) << QSize(528, 184);
  QTest::newRow("9 pt at scale factor 1.5, 1280x800")
      << DejaVu(9) << QSize(1280, 800) << 1.5 << QSize(528, 184) << QSize(528, 184);
  // QT_SCALE_FACTOR=2 on a 600x220 screen: shrunk to 9/16, its captions
  // are under 6 pixels of the table's but 7 of the screen's, and are read.
  QTest::newRow("9 pt at scale factor 2, 300x110")
      << DejaVu(9) << QSize(300, 110) << 2.0 << QSize(528, 184) << QSize(297, 104);
}

// The table grows with the desktop's text as far as the screen's free area
// holds it, and no further: then the largest sixteenth that fits, whether
// the width or the height runs out first.
void TestDesktopLook::tableFitsItsScreen() {
  QFETCH(QFont, desktop);
  QFETCH(QSize, room);
  QFETCH(double, ratio);
  QFETCH(QSize, asked);
  QFETCH(QSize, size);
  TableFit fit;
  try {
    fit = FitTable(*QApplication::style(), desktop, QRect(QPoint(0, 0), room), ratio);
  } catch (const UnusableDesktop& refusal) {
    QFAIL(refusal.what());
  }
  QCOMPARE(fit.asked, asked);
  QCOMPARE(fit.size, size);
  QCOMPARE(fit.room, room);
  QCOMPARE(fit.Shrunk(), size != asked);
  // The scale is the width's sixteenth: 33 pixels each.
  QCOMPARE(fit.scale.Pixels(7920), size.width());
  QCOMPARE(fit.scale.Pixels(2760), size.height());
}

void TestDesktopLook::unusableDesktopsRefused_data() {
  QTest::addColumn<QFont>("desktop");
  QTest::addColumn<QRect>("area");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<QString>("reason");  // a pattern for the whole reason
  // What the program knows gave the font, as GNOME's follower names it.
  QTest::addColumn<QString>("setting");
  const QRect wide(0, 0, 1920, 1200);
  const auto at = [](const QSize& size) { return QRect(QPoint(0, 0), size); };
  const auto exactly = [](const QString& text) {
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(text));
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Scale factors that are no scale, as Qt takes QT_SCALE_FACTOR=0 or -1,
  // with the screen area Qt then gives: at 0 or NaN, corners so far apart
  // that asking for the size overflows.
  const QRect boundless(QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
                        QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
  for (const double ratio : {0.0, -1.0, nan, inf}) {
    QTest::addRow("scale factor %g", ratio)
        << DejaVu(9) << (ratio == -1.0 ? QRect(0, 0, -1920, -1200) : boundless) << ratio
        << exactly(QStringLiteral("the screen's scale factor %1 is no scale to draw at").arg(ratio))
        << QString();
  }
  // No room for even a sixteenth of the table (33x12 pixels): a scale
  // factor of a billion leaves a 1920x1200 screen none at all.
  for (const QSize room : {QSize(0, 0), QSize(32, 100), QSize(100, 11)}) {
    QTest::addRow("%dx%d room", room.width(), room.height())
        << DejaVu(9) << at(room) << (room.isEmpty() ? 1e9 : 1.0)
        << exactly(QStringLiteral("the desktop's font 'DejaVu Sans 9pt' asks for text too large "
                                  "for this screen: the screen's %1x%2 pixels have no room for "
                                  "the table")
                       .arg(room.width())
                       .arg(room.height()))
        << QString();
  }
  // Scale factors below 1, where Qt clips the controls (QT_SCALE_FACTOR=0.1
  // made a 53x18 window that showed nothing but the frame's caption).
  for (const double ratio : {0.99, 0.5, 0.1}) {
    QTest::addRow("scale factor %g", ratio)
        << DejaVu(9) << at(QSize(1920, 1200) / ratio) << ratio
        << exactly(QStringLiteral("the screen's scale factor %1 is below 1, where Qt leaves "
                                  "parts of the table undrawn")
                       .arg(ratio))
        << QString();
  }
  // Captions whose lines would be under 6 device pixels high: a 4-point
  // desktop font, whose DejaVu lines are 5.8 pixels high.
  QTest::newRow("4 pt") << DejaVu(4) << wide << 1.0
                        << QStringLiteral(
                               "^the desktop's font 'DejaVu Sans 4pt' asks for text too small to "
                               "read: the table's captions would be drawn [0-5]\\.[0-9] pixels "
                               "high$")
                        << QString();
  // The setting that gave the font named where the program knows it.
  QTest::newRow("GNOME's 4 pt") << DejaVu(4) << wide << 1.0
                                << QStringLiteral(
                                       "^GNOME's font-name 'DejaVu Sans 4' asks for text too "
                                       "small to read: the table's captions would be drawn "
                                       "[0-5]\\.[0-9] pixels high$")
                                << QStringLiteral("GNOME's font-name 'DejaVu Sans 4'");
  // Text too large for the screen, so that the table shrunk to it has
  // captions too small to read or none at all: too large, not too small.
  QTest::newRow("9 pt at 1/8 of the table")
      << DejaVu(9) << QRect(0, 0, 66, 40) << 1.0
      << exactly(QStringLiteral("the desktop's font 'DejaVu Sans 9pt' asks "
                                "for text too large for this screen: the "
                                "table's captions fit their controls at no "
                                "size"))
      << QString();
  QTest::newRow("9 pt at 10/16 of the table")
      << DejaVu(9) << QRect(0, 0, 330, 184) << 1.0
      << QStringLiteral(
             "^the desktop's font 'DejaVu Sans 9pt' asks for text too large for this "
             "screen: the table's captions would be drawn [0-5]\\.[0-9] pixels high "
             "once the table is shrunk to fit$")
      << QString();
  // The smallest caption font still fits the controls there, but the
  // captions fitted together are drawn 3.5 pixels high.
  QTest::newRow("9 pt at 9/16 of the table")
      << DejaVu(9) << QRect(0, 0, 300, 110) << 1.0
      << QStringLiteral(
             "^the desktop's font 'DejaVu Sans 9pt' asks for text too large for this "
             "screen: the table's captions would be drawn [0-5]\\.[0-9] pixels high "
             "once the table is shrunk to fit$")
      << QString();
}

// A desktop the table cannot be drawn on is refused with its reason, where
// the window would otherwise be no size, inside out, or unreadable.
void TestDesktopLook::unusableDesktopsRefused() {
  QFETCH(QFont, desktop);
  QFETCH(QRect, area);
  QFETCH(double, ratio);
  QFETCH(QString, reason);
  QFETCH(QString, setting);
  qApp->setProperty("zelmarDesktopFontSetting", setting);
  const auto unset = qScopeGuard([] { qApp->setProperty("zelmarDesktopFontSetting", QVariant()); });
  try {
    FitTable(*QApplication::style(), desktop, area, ratio);
    QFAIL("no refusal");
  } catch (const UnusableDesktop& refusal) {
    const QString said = QString::fromStdString(refusal.what());
    QVERIFY2(QRegularExpression(reason).match(said).hasMatch(), qPrintable(said));
  }
}

// The window itself on the tests' 1920x1200 screen under a 200-point
// desktop font, which asks for the layout's largest table: it is as wide as
// the screen holds, every control inside it, every caption drawn whole in
// its control (the Keep boxes, Trade Cards and four cards were off screen).
void TestDesktopLook::windowNoLargerThanItsScreen() {
  DesktopFont desktopFont(DejaVu(200));
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.cmdKeep[0]->clearFocus();
  QCOMPARE(form.screen()->availableGeometry().size(), QSize(1920, 1200));
  QCOMPARE(form.size(), QSize(1914, 667));
  QCOMPARE(form.Fit().asked, QSize(4224, 1472));
  // 58 sixteenths, every edge as the layout rounds it.
  const DesignedPixels px{3.625};
  for (const ControlRow& row : kControls) {
    QVERIFY2(form.Widget(row)->geometry() == px.Box(row.box),
             qPrintable(QStringLiteral("%1(%2)").arg(QLatin1String(row.text)).arg(row.index)));
  }
  QCOMPARE(form.lblVal[4]->font().pointSizeF(), 48 * 3.625);
  const auto room = [](QAbstractButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
  };
  for (CommandButton* button : {form.cmdDealNew, form.cmdTrade}) {
    VerifyDrawnWhole(button, room(button, QStyle::SE_PushButtonContents));
  }
  for (int k = 0; k <= 4; ++k) {
    QVERIFY(
        form.rect().contains(form.cmdKeep[k]->mapTo(&form, form.cmdKeep[k]->rect().bottomRight())));
    VerifyDrawnWhole(form.cmdKeep[k], room(form.cmdKeep[k], QStyle::SE_CheckBoxContents));
  }
  for (const QString& text : StatusTexts()) {
    form.lblStatus->setText(text);
    VerifyDrawnWhole(form.lblStatus, form.lblStatus->rect());
  }
}

void TestDesktopLook::tableLaidOutAgainOnDesktopChange_data() {
  QTest::addColumn<QString>("styleBefore");
  QTest::addColumn<double>("pointsBefore");
  QTest::addColumn<QString>("styleAfter");
  QTest::addColumn<double>("pointsAfter");
  QTest::addColumn<QSize>("sizeAfter");
  QTest::newRow("9 pt to 16 pt") << "Fusion" << 9.0 << "Fusion" << 16.0 << QSize(891, 311);
  QTest::newRow("16 pt to 9 pt") << "Fusion" << 16.0 << "Fusion" << 9.0 << QSize(528, 184);
  QTest::newRow("9 pt to 24 pt") << "Fusion" << 9.0 << "Fusion" << 24.0 << QSize(1287, 449);
  QTest::newRow("Fusion to Adwaita") << "Fusion" << 9.0 << "Adwaita" << 9.0 << QSize(627, 219);
  QTest::newRow("Adwaita to Windows") << "Adwaita" << 9.0 << "Windows" << 9.0 << QSize(528, 184);
}

// A desktop font or style changed while the window is shown lays the whole
// table out again: the window takes the size, and every control the place
// and font, of a window made under the new settings.
void TestDesktopLook::tableLaidOutAgainOnDesktopChange() {
  QFETCH(QString, styleBefore);
  QFETCH(double, pointsBefore);
  QFETCH(QString, styleAfter);
  QFETCH(double, pointsAfter);
  QFETCH(QSize, sizeAfter);
  DesktopStyle desktopStyle(styleBefore);
  std::optional<DesktopFont> desktopFont(pointsBefore);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QSize sizeBefore = form.size();

  desktopFont.reset();
  desktopFont.emplace(pointsAfter);
  QApplication::setStyle(QStyleFactory::create(styleAfter));
  QCOMPARE(form.size(), sizeAfter);
  QVERIFY(sizeBefore != sizeAfter);
  Form1 fresh;
  QCOMPARE(fresh.size(), sizeAfter);
  const QList<QWidget*> controls = form.findChildren<QWidget*>();
  const QList<QWidget*> freshControls = fresh.findChildren<QWidget*>();
  QCOMPARE(controls.size(), freshControls.size());
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QString what = QString::fromLatin1(controls[i]->metaObject()->className());
    QCOMPARE(what, QString::fromLatin1(freshControls[i]->metaObject()->className()));
    QVERIFY2(controls[i]->geometry() == freshControls[i]->geometry(), qPrintable(what));
    QVERIFY2(controls[i]->font() == freshControls[i]->font(), qPrintable(what));
  }
  QCOMPARE(form.Frame1->CaptionFont(), fresh.Frame1->CaptionFont());
  QCOMPARE(form.cmdDealNew->CaptionFont(), fresh.cmdDealNew->CaptionFont());
  QCOMPARE(form.cmdKeep[2]->CaptionFont(), fresh.cmdKeep[2]->CaptionFont());
  // The card faces are drawn alike too: above the Keep boxes (which show
  // which window is active) the white of the faces covers as many pixels.
  const auto white = [](Form1& window) {
    const QImage image = Grab(window.Frame1);
    int count = 0;
    for (int y = 0; y < window.cmdKeep[0]->y(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 255, 255);
    }
    return count;
  };
  fresh.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fresh));
  for (Form1* window : {&form, &fresh}) {
    for (int k = 0; k <= 4; ++k) {
      window->lblVal[k]->hide();
      window->lblSuit[k]->hide();
    }
  }
  QCOMPARE(white(form), white(fresh));
}

// Qt 6.4 tells of a new ratio by the screen's logical dots per inch, later
// releases by an event of this number, DevicePixelRatioChange, which a build
// against Qt 6.4 must follow too where it runs on a later Qt.
void TestDesktopLook::tableKeepsItsSizeAtANewRatio_data() {
  QTest::addColumn<bool>("byEvent");
  QTest::addColumn<bool>("refused");  // the table refused at the new ratio
  QTest::newRow("screen's dots per inch") << false << false;
  QTest::newRow("DevicePixelRatioChange") << true << false;
  QTest::newRow("screen's dots per inch, refused") << false << true;
  QTest::newRow("DevicePixelRatioChange, refused") << true << true;
}

// A new device pixel ratio while the window is shown (GNOME's Large Text on
// X11) leaves the window at the table's size, whatever size the window
// system gave it first: Qt 6.8 at times resizes the window to its old
// number of device pixels at the new ratio before it tells of the ratio.
// Where the table is refused at the new ratio (10,000 dots per inch, whose
// screen has no room for it), the window is left at the size the window
// system gave it: the old table's size at the new ratio would be a window
// of gigabytes.
void TestDesktopLook::tableKeepsItsSizeAtANewRatio() {
  QFETCH(bool, byEvent);
  QFETCH(bool, refused);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QSize table = form.size();
  QCOMPARE(table, QSize(528, 184));
  // 528x184 device pixels at 1.25 of them to each pixel, as the window
  // system gives it, whatever size the window asks for.
  form.windowHandle()->resize(422, 147);
  QTRY_COMPARE(form.size(), QSize(422, 147));
  // Captions too small to read: every layout from now on is refused.
  std::optional<DesktopFont> illegible;
  if (refused) illegible.emplace(DejaVu(4));
  // Either is followed once Qt has told all of the change (the screen's
  // other figures may come after the ratio or the dots per inch).
  if (byEvent) {
    QEvent ratioChange(static_cast<QEvent::Type>(222));
    QCoreApplication::sendEvent(&form, &ratioChange);
  } else {
    emit form.screen()->logicalDotsPerInchChanged(form.screen()->logicalDotsPerInch());
  }
  QCoreApplication::processEvents();
  const QSize expected = refused ? QSize(422, 147) : table;
  QCOMPARE(form.size(), expected);
  QCOMPARE(form.windowHandle()->size(), expected);
  QCOMPARE(form.Fit().size, table);
}

QTEST_MAIN(TestDesktopLook)
#include "tst_desktop_look.moc"
