// The table as players' desktops show it, measured from grabbed pixels: the
// card signs against what lies behind them under a light and a dark palette;
// every caption under each of Debian's Qt styles at desktop default fonts of
// 6 to 24 points (and one given in pixels); the Keep boxes' outlines and
// marks under light, dark and high-contrast palettes, and the focus shown
// from the first frame; and at 8 to 12 points the frame's border running
// through its caption, clear of it and of the card faces, and the caption in
// the active WindowText colour.

#include <QFontInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "card_face.h"
#include "contrast.h"
#include "desktop_palettes.h"
#include "focus_ring.h"
#include "form1.h"
#include "ink.h"
#include "shown_texts.h"
#include "table_fit.h"

namespace {

// A high-contrast palette: text in one colour on a window, base and buttons
// of the other.
QPalette HighContrastPalette(const QColor& text, const QColor& window) {
  QPalette palette(window);
  for (QPalette::ColorRole role :
       {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
        QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow}) {
    palette.setColor(role, window);
  }
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                   QPalette::BrightText, QPalette::Highlight}) {
    palette.setColor(role, text);
  }
  palette.setColor(QPalette::HighlightedText, window);
  return palette;
}

// The palettes the window is measured under: Fusion's light one, qt6ct's
// darker scheme, and white on black and black on white.
std::vector<std::pair<const char*, QPalette>> TestPalettes() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return {{"light", fusion->standardPalette()},
          {"qt6ct darker", DarkerPalette()},
          {"white on black", HighContrastPalette(Qt::white, Qt::black)},
          {"black on white", HighContrastPalette(Qt::black, Qt::white)}};
}

// The application's palette or default font as a desktop theme sets them,
// for the lifetime of the object.
class DesktopPalette {
 public:
  explicit DesktopPalette(const QPalette& palette) { QApplication::setPalette(palette); }
  ~DesktopPalette() { QApplication::setPalette(saved_); }

 private:
  QPalette saved_ = QApplication::palette();
};

class DesktopFont {
 public:
  explicit DesktopFont(double pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
  }
  explicit DesktopFont(const QFont& font) { QApplication::setFont(font); }
  ~DesktopFont() { QApplication::setFont(saved_); }

 private:
  QFont saved_ = QApplication::font();
};

// The window shown as a desktop with the given default font size and palette
// shows it, for the lifetime of the object.
class ShownUnder {
 public:
  ShownUnder(double pointSize, const QPalette& palette) : font_(pointSize), palette_(palette) {
    form.show();
  }

 private:
  DesktopFont font_;
  DesktopPalette palette_;

 public:
  // Made after the desktop's settings are in place.
  Form1 form;
};

// The application's style as a desktop sets it, for the lifetime of the
// object; the tests otherwise run under Fusion, Qt's default.
class DesktopStyle {
 public:
  explicit DesktopStyle(const QString& name) {
    QStyle* style = QStyleFactory::create(name);
    QVERIFY2(style != nullptr, qPrintable(name + QStringLiteral(" is not installed")));
    QApplication::setStyle(style);
  }
  ~DesktopStyle() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The size of the ink of a text drawn with nothing to cut it off, its access
// key underlined or not.
QSize InkSize(const QFont& font, const QString& text, bool underlined = true) {
  const int mnemonic = underlined ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  const QSize textSize = QFontMetrics(font).size(mnemonic, text);
  QImage blank(textSize + QSize(40, 40), QImage::Format_RGB32);
  blank.fill(Qt::white);
  QImage inked = blank;
  QPainter painter(&inked);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(inked.rect(), Qt::AlignCenter | mnemonic, text);
  painter.end();
  return InkOf(inked, blank).bounds.size();
}

// A caption is drawn whole, inside room, when its ink, found by drawing the
// control once with and once without it, lies inside room and is as large as
// the same text drawn without bounds. Some styles (Adwaita's, as GNOME does)
// underline an access key only while Alt is held.
template <typename Control>
void VerifyDrawnWhole(Control* control, const QRect& room, bool underlined = true) {
  const QString caption = control->text();
  const QSize whole = InkSize(control->CaptionFont(), caption, underlined);
  const QImage with = Grab(control);
  control->setText(QString());
  const QImage without = Grab(control);
  control->setText(caption);
  const QRect ink = InkOf(with, without).bounds;
  QVERIFY2(room.contains(ink), qPrintable(caption));
  // A pixel either way for where the text falls on the pixel grid.
  QVERIFY2(
      std::abs(ink.width() - whole.width()) <= 1 && std::abs(ink.height() - whole.height()) <= 1,
      qPrintable(QStringLiteral("%1: %2x%3 drawn of %4x%5")
                     .arg(caption)
                     .arg(ink.width())
                     .arg(ink.height())
                     .arg(whole.width())
                     .arg(whole.height())));
}

// How many pixels wider than the style's own a Keep box's indicator is
// drawn at the table's scale: the style's width times the scale, rounded.
int IndicatorGrowth(const QStyle* style, double scale) {
  const int width = style->pixelMetric(QStyle::PM_IndicatorWidth);
  return static_cast<int>(std::lround(width * scale)) - width;
}

// Whether a status text fits a status line of the given size: from the
// left of its ink or of its start, whichever is further left, to the right
// of its ink or its advance, whichever is further right, in whole pixels,
// and its line height.
bool StatusFits(const QFont& font, const QString& text, const QSize& size) {
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.boundingRect(text);
  const double width = std::ceil(std::max(metrics.horizontalAdvance(text), ink.right())) -
                       std::floor(std::min(0.0, ink.left()));
  return width <= size.width() && QFontMetrics(font).height() <= size.height();
}

// Every text the game flow writes to the status line.
QStringList StatusTexts() {
  QStringList texts{kOpeningText, kTradingText};
  for (int category = 0; category < 10; ++category) {
    texts << ResultMessage(static_cast<HandCategory>(category));
  }
  return texts;
}

// The frame's top edge as drawn: its caption's ink, found by drawing the
// frame once more with the caption in the background colour, and the top
// border line.
struct FrameTop {
  QImage shown;           // the frame as drawn
  QImage withoutCaption;  // the same with its caption in the background colour
  QRgb background;
  QRect caption;                      // the caption's ink
  int lineTop = -1, lineBottom = -1;  // the rows of the top border line
  // The last column of the line before the caption and the first after it.
  int lineEnds = -1, lineResumes = -1;
};

FrameTop MeasureFrameTop(Form1& form) {
  Frame* frame = form.Frame1;
  FrameTop top;
  top.background = Grab(&form).pixel(2, 2);
  top.shown = Grab(frame);
  QPalette hidden = frame->palette();
  hidden.setColor(QPalette::WindowText, QColor(top.background));
  frame->setPalette(hidden);
  top.withoutCaption = Grab(frame);
  frame->setPalette(QPalette());
  // Below the rank labels' top the Keep boxes' captions, which take the same
  // colour, would count too.
  for (int y = 0; y < form.cmdKeep[0]->y(); ++y) {
    for (int x = 0; x < top.shown.width(); ++x) {
      if (top.shown.pixel(x, y) != top.withoutCaption.pixel(x, y)) top.caption |= QRect(x, y, 1, 1);
    }
  }
  // The line's rows: those drawn just inside the left border, where no card
  // and no caption lies, in the upper half.
  for (int y = 0; y < frame->height() / 2; ++y) {
    if (top.shown.pixel(2, y) == top.background) continue;
    if (top.lineTop < 0) top.lineTop = y;
    top.lineBottom = y;
  }
  if (top.lineTop < 0) return top;
  // Where the line breaks off: the first column from the left whose pixels
  // on those rows are not the line's colours there, and the first one after
  // it that is again. Whatever the caption's colour, its ink does not match
  // the dark and the light row of the line at once.
  const auto lineAt = [&top](int x) {
    for (int y = top.lineTop; y <= top.lineBottom; ++y) {
      if (top.shown.pixel(x, y) != top.shown.pixel(2, y)) return false;
    }
    return true;
  };
  int x = 2;
  while (x < top.shown.width() && lineAt(x)) ++x;
  top.lineEnds = x - 1;
  while (x < top.shown.width() && !lineAt(x)) ++x;
  if (x < top.shown.width()) top.lineResumes = x;
  return top;
}

QString Describe(const FrameTop& top) {
  return QStringLiteral(
             "caption's ink at rows %1..%2, columns %3..%4; top line at rows %5..%6, broken "
             "off at columns %7..%8")
      .arg(top.caption.top())
      .arg(top.caption.bottom())
      .arg(top.caption.left())
      .arg(top.caption.right())
      .arg(top.lineTop)
      .arg(top.lineBottom)
      .arg(top.lineEnds + 1)
      .arg(top.lineResumes - 1);
}

}  // namespace

class TestDesktopLook : public QObject {
  Q_OBJECT

 private slots:
  void cardSignsStandOut_data();
  void cardSignsStandOut();
  void captionsFollowTheDesktopFont_data();
  void captionsFollowTheDesktopFont();
  void keepBoxesStandOut_data();
  void keepBoxesStandOut();
  void focusShownFromTheStart_data();
  void focusShownFromTheStart();
  void focusRingStandsOut_data();
  void focusRingStandsOut();
  void focusRingFollowsAPaletteChange();
  void focusFollowsAClick_data();
  void focusFollowsAClick();
  void frameDrawsCaptionOnItsTopEdge_data();
  void frameDrawsCaptionOnItsTopEdge();
  void frameLineCentredAndBrokenForCaption_data();
  void frameLineCentredAndBrokenForCaption();
  void cardFacesLeaveTheBorder_data();
  void cardFacesLeaveTheBorder();
  void frameCaptionInActiveWindowText_data();
  void frameCaptionInActiveWindowText();
  void tableFitsItsScreen_data();
  void tableFitsItsScreen();
  void unusableDesktopsRefused_data();
  void unusableDesktopsRefused();
  void windowNoLargerThanItsScreen();
  void tableLaidOutAgainOnDesktopChange_data();
  void tableLaidOutAgainOnDesktopChange();
  void tableKeepsItsSizeAtANewRatio_data();
  void tableKeepsItsSizeAtANewRatio();
  void keepIndicatorGrowsWithTheTable_data();
  void keepIndicatorGrowsWithTheTable();
  void keepOutlineWholeAtAnyPixelRatio_data();
  void keepOutlineWholeAtAnyPixelRatio();
  void frameCaptionClearOfTheFaces_data();
  void frameCaptionClearOfTheFaces();
};

void TestDesktopLook::cardSignsStandOut_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("light Fusion palette") << QApplication::style()->standardPalette();
  QTest::newRow("qt6ct darker scheme") << DarkerPalette();
}

// Every card, rank and sign, in its base colour, against what is drawn right
// behind each of its pixels: the same window with that label hidden.
void TestDesktopLook::cardSignsStandOut() {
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

// The share of a suit label's height that a spade's ink fills in it.
double SignShare(SuitLabel* label) {
  label->SetForeColor(0);
  label->SetCaption(SuitCode(1));
  const QImage with = Grab(label);
  label->SetCaption("");
  const QImage without = Grab(label);
  label->SetCaption(SuitCode(1));
  return InkOf(with, without).bounds.height() / static_cast<double>(label->height());
}

// The styles Debian's Qt packages install, and whether each underlines an
// access key before Alt is pressed (Adwaita, as GNOME does, only while it is
// held).
const std::pair<const char*, bool> kStyles[] = {
    {"Fusion", true}, {"Windows", true}, {"Adwaita", false}, {"Adwaita-Dark", false}};

void TestDesktopLook::captionsFollowTheDesktopFont_data() {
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

// The buttons, Keep boxes and every status text at desktop fonts from 6 to
// 24 points, under each style: each caption is drawn whole inside the room
// its style gives its text, at the largest size up to the desktop's that
// fits there and never below 85% of it; the layout grows, evenly and no
// more than it must, where it could not hold that at its designed size.
void TestDesktopLook::captionsFollowTheDesktopFont() {
  QFETCH(QString, style);
  QFETCH(bool, underlined);
  QFETCH(QFont, desktop);
  // How much of its label's height a spade's ink fills in the table at its
  // designed size (Fusion, the default 9 points).
  const double designedSign = [] {
    Form1 designed;
    return SignShare(designed.lblSuit[1]);
  }();
  // The face asked for, not a stand-in for one that is missing (a family
  // that two foundries have comes with the foundry's name after it).
  QVERIFY2(QFontInfo(desktop).family().startsWith(desktop.family()),
           qPrintable(QFontInfo(desktop).family()));
  DesktopStyle desktopStyle(style);
  DesktopFont desktopFont(desktop);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // The box with the focus would draw its focus frame only with a caption.
  form.cmdKeep[0]->clearFocus();

  // Every length of the designed layout at the window's scale: a whole
  // number of sixteenths, as the window's width (528 pixels a unit) shows.
  const double scale = std::round(form.width() / 33.0) / 16.0;
  const auto px = [scale](int twips) { return static_cast<int>(std::lround(twips * scale / 15)); };
  const auto box = [px](int l, int t, int w, int h) {
    return QRect(QPoint(px(l), px(t)), QPoint(px(l + w) - 1, px(t + h) - 1));
  };
  QCOMPARE(form.size(), QSize(px(7920), px(2760)));
  QCOMPARE(form.Frame1->geometry(), box(120, 120, 7695, 1695));
  QCOMPARE(form.cmdDealNew->geometry(), box(120, 1920, 1455, 375));
  QCOMPARE(form.cmdTrade->geometry(), box(3240, 1920, 3015, 375));
  QCOMPARE(form.lblStatus->geometry(), box(120, 2400, 7695, 255));
  QCOMPARE(form.cmdKeep[4]->geometry(), box(6480, 1200, 735, 375));
  QCOMPARE(form.lblSuit[1]->geometry(), box(2520, -120, 735, 1095));
  QCOMPARE(form.lblVal[1]->geometry(), box(1560, 120, 1095, 1095));
  QCOMPARE(form.lblVal[1]->font().pointSizeF(), 48 * scale);
  // The suit signs grow with it too, as much as their labels, a pixel
  // either way for the rounding of each.
  const double signHeight = SignShare(form.lblSuit[1]) * form.lblSuit[1]->height();
  QVERIFY2(std::abs(signHeight - designedSign * form.lblSuit[1]->height()) <= 2,
           qPrintable(QStringLiteral("a spade %1 px high in a %2 px label; %3 at the designed size")
                          .arg(signHeight)
                          .arg(form.lblSuit[1]->height())
                          .arg(designedSign * form.lblSuit[1]->height())));
  const bool designedText = desktop.pointSize() == 8 || desktop.pointSize() == 9;
  if (designedText && (style == "Fusion" || style == "Windows")) QCOMPARE(scale, 1.0);

  const bool inPixels = desktop.pointSizeF() <= 0;
  const double desktopSize = inPixels ? desktop.pixelSize() : desktop.pointSizeF();
  const auto sizeOf = [inPixels](const QFont& font) {
    return inPixels ? double(font.pixelSize()) : font.pointSizeF();
  };
  const auto larger = [inPixels](const QFont& font) {
    QFont next = font;
    if (inPixels) {
      next.setPixelSize(font.pixelSize() + 1);
    } else {
      next.setPointSizeF(font.pointSizeF() + 0.25);
    }
    return next;
  };
  // The text's advance and line height in a room.
  const auto fitsIn = [](const QSize& room, const QString& text) {
    return [room, text](const QFont& font) {
      const QSize needed = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
      return needed.width() <= room.width() && needed.height() <= room.height();
    };
  };
  // Its size is at least 85% of the desktop's, the largest that fits on
  // the quarter-point (or pixel) steps down from the desktop's.
  QStringList report;
  const auto verifyFitted = [&](const QFont& font, const std::function<bool(const QFont&)>& fits,
                                const QString& what) {
    QCOMPARE(font.family(), desktop.family());
    QVERIFY2(sizeOf(font) >= 0.85 * desktopSize && sizeOf(font) <= desktopSize,
             qPrintable(QStringLiteral("%1 at %2").arg(what).arg(sizeOf(font))));
    QVERIFY2(fits(font), qPrintable(what));
    QVERIFY2(sizeOf(font) == desktopSize || !fits(larger(font)),
             qPrintable(QStringLiteral("%1 at %2 would fit larger").arg(what).arg(sizeOf(font))));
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
    verifyFitted(button->CaptionFont(), fitsIn(contents.size(), button->text()), button->text());
    VerifyDrawnWhole(button, contents, underlined);
    report << QStringLiteral("%1 %2").arg(button->text()).arg(sizeOf(button->CaptionFont()));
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
                                .adjusted(IndicatorGrowth(keep->style(), scale), 0, 0, 0),
                            keep->rect());
    verifyFitted(keep->CaptionFont(), fitsIn(contents.size(), keep->text()), keep->text());
    VerifyDrawnWhole(keep, contents);
    if (k == 0) report << QStringLiteral("Keep %1").arg(sizeOf(keep->CaptionFont()));
  }
  TextLabel* status = form.lblStatus;
  double smallestStatus = desktopSize;
  for (const QString& text : StatusTexts()) {
    status->setText(text);
    const QFont font = status->CaptionFont();
    const auto fits = [&](const QFont& f) { return StatusFits(f, text, status->size()); };
    verifyFitted(font, fits, text);
    VerifyDrawnWhole(status, status->rect());
    smallestStatus = std::min(smallestStatus, sizeOf(font));
  }
  report << QStringLiteral("status from %1").arg(smallestStatus);
  // The frame's caption's letters stand above the card labels, clear of the
  // frame's sides by as much as the labels are.
  Frame* frame = form.Frame1;
  const QPoint inside = form.lblVal[0]->pos();
  const auto aboveTheCards = [&](const QSize& frameSize, QPoint origin) {
    return [frameSize, origin, title = frame->title()](const QFont& f) {
      const QRect ink = QFontMetrics(f).tightBoundingRect(title);
      return -ink.top() <= origin.y() && ink.width() <= frameSize.width() - 2 * origin.x();
    };
  };
  verifyFitted(frame->CaptionFont(), aboveTheCards(frame->size(), inside), frame->title());
  report << QStringLiteral("Hand %1").arg(sizeOf(frame->CaptionFont()));

  // A sixteenth smaller, some caption would have to be drawn below 85%.
  if (scale > 1) {
    QFont smallest = desktop;
    if (inPixels) {
      smallest.setPixelSize(static_cast<int>(std::ceil(0.85 * desktopSize)));
    } else {
      smallest.setPointSizeF(std::ceil(0.85 * desktopSize * 4) / 4);
    }
    const double less = scale - 1.0 / 16;
    const auto at = [less](int twips) { return static_cast<int>(std::lround(twips * less / 15)); };
    QStyleOptionButton option;
    option.state = QStyle::State_Enabled;
    const auto contents = [&](QStyle::SubElement element, int width, int height,
                              const QString& text) {
      option.rect = QRect(0, 0, at(width), at(height));
      option.text = text;
      const QStyle& style = *QApplication::style();
      return RoomInsideFocusRing(
                 style.subElementRect(element, &option, nullptr),
                 element == QStyle::SE_PushButtonContents
                     ? style.subElementRect(QStyle::SE_PushButtonFocusRect, &option, nullptr)
                     : option.rect)
          .size();
    };
    // Keep box 0 as the window rounds its edges (at 600 and 1335 twips
    // across, 1200 and 1575 down), less the indicator's growth and the focus
    // ring's room.
    option.rect = QRect(0, 0, at(1335) - at(600), at(1575) - at(1200));
    option.text = QStringLiteral("Keep");
    const QSize keepRoom =
        RoomInsideFocusRing(QApplication::style()
                                ->subElementRect(QStyle::SE_CheckBoxContents, &option, nullptr)
                                .adjusted(IndicatorGrowth(QApplication::style(), less), 0, 0, 0),
                            option.rect)
            .size();
    bool allFit =
        fitsIn(contents(QStyle::SE_PushButtonContents, 1455, 375, form.cmdDealNew->text()),
               form.cmdDealNew->text())(smallest) &&
        fitsIn(contents(QStyle::SE_PushButtonContents, 3015, 375, form.cmdTrade->text()),
               form.cmdTrade->text())(smallest) &&
        fitsIn(keepRoom, QStringLiteral("Keep"))(smallest) &&
        aboveTheCards(QSize(at(7695), at(1695)), QPoint(at(120), at(120)))(smallest);
    for (const QString& text : StatusTexts()) {
      allFit = allFit && StatusFits(smallest, text, QSize(at(7695), at(255)));
    }
    QVERIFY2(!allFit, qPrintable(QStringLiteral("scale %1 would do").arg(less)));
  }
  qInfo("%s at %g %s: scale %g, window %dx%d, captions %s", qPrintable(style), desktopSize,
        inPixels ? "px" : "pt", scale, form.width(), form.height(),
        qPrintable(report.join(QStringLiteral(", "))));
}

void TestDesktopLook::keepBoxesStandOut_data() {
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
void TestDesktopLook::keepBoxesStandOut() {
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

void TestDesktopLook::focusShownFromTheStart_data() {
  QTest::addColumn<QString>("style");
  for (const auto& [style, underlined] : kStyles)
    QTest::newRow(style) << QString::fromLatin1(style);
}

// When the window is first shown the focus is on Keep box 0, and the box
// shows it before any key has been pressed: the same box without the focus
// (box 1, alike in every other way) differs from it only by the focus
// frame the style draws round its caption.
void TestDesktopLook::focusShownFromTheStart() {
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

void TestDesktopLook::focusFollowsAClick_data() {
  focusShownFromTheStart_data();
}

// A mouse click moves the focus, and its ring, as a key does, in every
// style: Deal New Game clicked shows the ring at once, all the way round
// (the same button, still under the pointer, with the focus moved back by
// the program differs from it in a band two pixels wide along its ring's
// four sides), and Keep box 0 shows it no more.
void TestDesktopLook::focusFollowsAClick() {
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

void TestDesktopLook::focusRingStandsOut_data() {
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
void TestDesktopLook::focusRingStandsOut() {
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
void TestDesktopLook::focusRingFollowsAPaletteChange() {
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

void TestDesktopLook::frameDrawsCaptionOnItsTopEdge_data() {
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
void TestDesktopLook::frameDrawsCaptionOnItsTopEdge() {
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
  // It stays above the card labels.
  QVERIFY2(caption.bottom() < form.lblVal[0]->y(), qPrintable(QString::number(caption.bottom())));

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

void TestDesktopLook::frameLineCentredAndBrokenForCaption_data() {
  frameDrawsCaptionOnItsTopEdge_data();
}

// The top border line runs through the middle of the caption's ink rows,
// within a row, and breaks off with a clear gap on either side of it: at
// least a column, and no wider than the caption is high.
void TestDesktopLook::frameLineCentredAndBrokenForCaption() {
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

void TestDesktopLook::cardFacesLeaveTheBorder_data() {
  frameDrawsCaptionOnItsTopEdge_data();
}

// The card faces paint only inside the frame's border: what they change,
// seen by hiding them, lies below the top line, inside the other three
// lines, and clear of the caption and its gaps in the line.
void TestDesktopLook::cardFacesLeaveTheBorder() {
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

void TestDesktopLook::frameCaptionInActiveWindowText_data() {
  QTest::addColumn<bool>("activeWindow");
  QTest::newRow("active window") << true;
  QTest::newRow("inactive window") << false;
}

// The caption is drawn in the palette's active WindowText colour, whether the
// window is active or not, and in no other role's colour: every pixel of its
// ink is that colour, or that colour blended over the background at its
// edges.
void TestDesktopLook::frameCaptionInActiveWindowText() {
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

namespace {

QFont DejaVu(double pointSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(pointSize);
  return font;
}

}  // namespace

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
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips * 3.625 / 15)); };
  QCOMPARE(form.cmdTrade->geometry(),
           QRect(QPoint(px(3240), px(1920)), QPoint(px(3240 + 3015) - 1, px(1920 + 375) - 1)));
  QCOMPARE(form.lblStatus->geometry(),
           QRect(QPoint(px(120), px(2400)), QPoint(px(120 + 7695) - 1, px(2400 + 255) - 1)));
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

void TestDesktopLook::keepIndicatorGrowsWithTheTable_data() {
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
void TestDesktopLook::keepIndicatorGrowsWithTheTable() {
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
void TestDesktopLook::keepOutlineWholeAtAnyPixelRatio_data() {
  QTest::addColumn<double>("pointSize");
  for (const double points : {9.0, 10.0, 11.0, 12.0, 14.0, 16.0}) {
    QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points))) << points;
  }
}

void TestDesktopLook::keepOutlineWholeAtAnyPixelRatio() {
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

void TestDesktopLook::frameCaptionClearOfTheFaces_data() {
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
void TestDesktopLook::frameCaptionClearOfTheFaces() {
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

QTEST_MAIN(TestDesktopLook)
#include "tst_desktop_look.moc"
