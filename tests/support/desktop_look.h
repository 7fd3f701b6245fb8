#pragma once

// What the desktop look tests share: the palettes, fonts and styles a
// desktop sets, for the lifetime of an object; a window grabbed as pixels;
// the ink a caption leaves; the frame's top edge as drawn.

#include <QApplication>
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

// A high-contrast palette: text in one colour on a window, base and buttons
// of the other.
inline QPalette HighContrastPalette(const QColor& text, const QColor& window) {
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
inline std::vector<std::pair<const char*, QPalette>> TestPalettes() {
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

inline QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The size of the ink of a text drawn with nothing to cut it off, its access
// key underlined or not.
inline QSize InkSize(const QFont& font, const QString& text, bool underlined = true) {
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
inline int IndicatorGrowth(const QStyle* style, double scale) {
  const int width = style->pixelMetric(QStyle::PM_IndicatorWidth);
  return static_cast<int>(std::lround(width * scale)) - width;
}

// Whether a status text fits a status line of the given size: from the
// left of its ink or of its start, whichever is further left, to the right
// of its ink or its advance, whichever is further right, in whole pixels,
// and its line height.
inline bool StatusFits(const QFont& font, const QString& text, const QSize& size) {
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.boundingRect(text);
  const double width = std::ceil(std::max(metrics.horizontalAdvance(text), ink.right())) -
                       std::floor(std::min(0.0, ink.left()));
  return width <= size.width() && QFontMetrics(font).height() <= size.height();
}

// Every text the game flow writes to the status line.
inline QStringList StatusTexts() {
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

inline FrameTop MeasureFrameTop(Form1& form) {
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

inline QString Describe(const FrameTop& top) {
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

// The share of a suit label's height that a spade's ink fills in it.
inline double SignShare(SuitLabel* label) {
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
inline const std::pair<const char*, bool> kStyles[] = {
    {"Fusion", true}, {"Windows", true}, {"Adwaita", false}, {"Adwaita-Dark", false}};

inline QFont DejaVu(double pointSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(pointSize);
  return font;
}
