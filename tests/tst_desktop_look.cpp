// The table as players' desktops show it, measured from grabbed pixels: the
// card signs against what lies behind them under a light and a dark palette,
// every caption at desktop default fonts of 8 to 12 points, and the frame's
// border running through its caption, clear of it and of the card faces.

#include <QPainter>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "card_face.h"
#include "form1.h"
#include "ink.h"
#include "shown_texts.h"

namespace {

// qt6ct's "darker" colour scheme, colours in QPalette::ColorRole order, as
// that platform theme hands it to the application.
const char* const kDarkerActive =
    "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff";
const char* const kDarkerDisabled =
    "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, "
    "#ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff";

QPalette DarkerPalette() {
  QPalette palette;
  const auto fill = [&palette](QPalette::ColorGroup group, const char* colours) {
    const QStringList list = QString::fromLatin1(colours).split(QStringLiteral(", "));
    for (int role = 0; role < list.size(); ++role) {
      palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(list[role]));
    }
  };
  fill(QPalette::Active, kDarkerActive);
  fill(QPalette::Inactive, kDarkerActive);
  fill(QPalette::Disabled, kDarkerDisabled);
  return palette;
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
  ~DesktopFont() { QApplication::setFont(saved_); }

 private:
  QFont saved_ = QApplication::font();
};

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
         0.0722 * linear(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The size of the ink of a text drawn with nothing to cut it off.
QSize InkSize(const QFont& font, const QString& text) {
  const QSize textSize = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
  QImage blank(textSize + QSize(40, 40), QImage::Format_RGB32);
  blank.fill(Qt::white);
  QImage inked = blank;
  QPainter painter(&inked);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(inked.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text);
  painter.end();
  return InkOf(inked, blank).bounds.size();
}

// A caption is drawn whole, inside room, when its ink, found by drawing the
// control once with and once without it, lies inside room and is as large as
// the same text drawn without bounds.
template <typename Control>
void VerifyDrawnWhole(Control* control, const QRect& room) {
  const QString caption = control->text();
  const QSize whole = InkSize(control->CaptionFont(), caption);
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

// The caption font is the desktop's family at the desktop's size or below it,
// and at a size half a point larger the caption would not fit: it was made no
// smaller than it had to be.
void VerifyFittedFont(const QFont& caption, double desktopSize,
                      const std::function<bool(const QFont&)>& fits) {
  QCOMPARE(caption.family(), QApplication::font().family());
  QVERIFY(caption.pointSizeF() <= desktopSize);
  QVERIFY(fits(caption));
  if (caption.pointSizeF() < desktopSize) {
    QFont larger = caption;
    larger.setPointSizeF(std::min(desktopSize, caption.pointSizeF() + 0.5));
    QVERIFY2(!fits(larger), qPrintable(QString::number(caption.pointSizeF())));
  }
}

// The size a button's style asks for to show its caption in a font, minus the
// size the button has: how many pixels it has to spare each way.
template <typename Button>
QSize Spare(Button* button, QStyle::ContentsType type, const QFont& font) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.fontMetrics = QFontMetrics(font);
  const QSize caption = option.fontMetrics.size(Qt::TextShowMnemonic, button->text());
  return button->size() - button->style()->sizeFromContents(type, &option, caption, button);
}

bool Fits(const QSize& spare) {
  return spare.width() >= 0 && spare.height() >= 0;
}

QString SpareText(const QString& name, const QFont& font, const QSize& spare) {
  return QStringLiteral("%1 %2 pt (%3 px wide, %4 px high to spare)")
      .arg(name)
      .arg(font.pointSizeF())
      .arg(spare.width())
      .arg(spare.height());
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
  void controlCaptionsFit_data();
  void controlCaptionsFit();
  void statusTextsFit_data();
  void statusTextsFit();
  void frameDrawsCaptionOnItsTopEdge_data();
  void frameDrawsCaptionOnItsTopEdge();
  void frameLineCentredAndBrokenForCaption_data();
  void frameLineCentredAndBrokenForCaption();
  void cardFacesLeaveTheBorder_data();
  void cardFacesLeaveTheBorder();
  void frameCaptionInActiveWindowText_data();
  void frameCaptionInActiveWindowText();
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
      form.lblVal[k]->SetCaption(RankText(2 + card % 13));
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
          const double contrast = Contrast(ink, behind.pixelColor(x, y));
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

void TestDesktopLook::controlCaptionsFit_data() {
  QTest::addColumn<double>("pointSize");
  for (int size = 8; size <= 12; ++size) {
    QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(size))) << double(size);
  }
}

// The buttons and Keep boxes at any desktop font: each caption fits the size
// the style asks for it, margins and focus frame included, is drawn whole
// inside the room the style gives it, and the layout does not move.
void TestDesktopLook::controlCaptionsFit() {
  QFETCH(double, pointSize);
  DesktopFont desktop(pointSize);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.size(), QSize(528, 184));
  QCOMPARE(form.cmdDealNew->geometry(), QRect(8, 128, 97, 25));
  QCOMPARE(form.cmdTrade->geometry(), QRect(216, 128, 201, 25));
  QCOMPARE(form.cmdKeep[0]->geometry(), QRect(40, 80, 49, 25));
  // The box with the focus would draw its focus frame only with a caption.
  form.cmdKeep[0]->clearFocus();

  QStringList report;
  for (CommandButton* button : {form.cmdDealNew, form.cmdTrade}) {
    const QFont font = button->CaptionFont();
    VerifyFittedFont(font, pointSize, [button](const QFont& f) {
      return Fits(Spare(button, QStyle::CT_PushButton, f));
    });
    QStyleOptionButton option;
    option.initFrom(button);
    VerifyDrawnWhole(
        button, button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button));
    report << SpareText(button->text(), font, Spare(button, QStyle::CT_PushButton, font));
  }
  for (int k = 0; k <= 4; ++k) {
    CheckBox* box = form.cmdKeep[k];
    const QFont font = box->CaptionFont();
    VerifyFittedFont(font, pointSize,
                     [box](const QFont& f) { return Fits(Spare(box, QStyle::CT_CheckBox, f)); });
    QStyleOptionButton option;
    option.initFrom(box);
    VerifyDrawnWhole(box, box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
    if (k == 0) report << SpareText(box->text(), font, Spare(box, QStyle::CT_CheckBox, font));
  }
  qInfo("captions at %g pt: %s", pointSize, qPrintable(report.join(QStringLiteral(", "))));
}

void TestDesktopLook::statusTextsFit_data() {
  QTest::addColumn<double>("pointSize");
  QTest::addColumn<QString>("text");
  QStringList texts{QStringLiteral("Click \"Deal New Game\" to play!"),
                    QStringLiteral("Trade in as many cards as you like!")};
  for (int category = 0; category < 10; ++category) {
    texts << ResultMessage(static_cast<HandCategory>(category));
  }
  for (int size = 8; size <= 12; ++size) {
    for (const QString& text : texts) {
      QTest::newRow(qPrintable(QStringLiteral("%1 pt: %2").arg(size).arg(text)))
          << double(size) << text;
    }
  }
}

// Each text the game flow writes to the status line, at any desktop font.
void TestDesktopLook::statusTextsFit() {
  QFETCH(double, pointSize);
  QFETCH(QString, text);
  DesktopFont desktop(pointSize);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  TextLabel* status = form.lblStatus;
  status->setText(text);
  QCOMPARE(status->geometry(), QRect(8, 160, 513, 17));

  const QFont font = status->CaptionFont();
  VerifyFittedFont(font, pointSize, [status](const QFont& f) {
    const QSize needed = QFontMetrics(f).size(Qt::TextSingleLine, status->text());
    return needed.width() <= status->width() && needed.height() <= status->height();
  });
  VerifyDrawnWhole(status, status->rect());
  QCOMPARE(status->text(), text);
  const QSize needed = QFontMetrics(font).size(Qt::TextSingleLine, text);
  qInfo("status at %g pt in %g pt, %d px wide and %d px high to spare", pointSize,
        font.pointSizeF(), status->width() - needed.width(), status->height() - needed.height());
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
  DesktopFont desktopFont(pointSize);
  DesktopPalette desktopPalette(palette);
  Form1 form;
  form.show();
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
  DesktopFont desktopFont(pointSize);
  DesktopPalette desktopPalette(palette);
  Form1 form;
  form.show();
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
  // In the gaps nothing is drawn on the line's rows but the caption.
  for (int y = top.lineTop; y <= top.lineBottom; ++y) {
    for (int x = top.lineEnds + 1; x < top.lineResumes; ++x) {
      QVERIFY2(top.withoutCaption.pixel(x, y) == top.background,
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
  DesktopFont desktopFont(pointSize);
  DesktopPalette desktopPalette(palette);
  Form1 form;
  form.show();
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

QTEST_MAIN(TestDesktopLook)
#include "tst_desktop_look.moc"
