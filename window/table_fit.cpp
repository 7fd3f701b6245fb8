#include "table_fit.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <initializer_list>

#include "fit_font.h"
#include "form_layout.h"
#include "layout_scale.h"

namespace {

constexpr int kSixteenths = 16;

QSize ClientArea(const LayoutScale& scale) {
  return {scale.Pixels(kFormWidth), scale.Pixels(kFormHeight)};
}

bool Holds(const QSize& room, const QSize& table) {
  return table.width() <= room.width() && table.height() <= room.height();
}

// Those of the environment variables named that are set, as "NAME=value".
QStringList SetVariables(std::initializer_list<const char*> names) {
  QStringList set;
  for (const char* name : names) {
    if (qEnvironmentVariableIsSet(name)) {
      set << QStringLiteral("%1=%2").arg(QLatin1String(name), qEnvironmentVariable(name));
    }
  }
  return set;
}

// The environment settings that move Qt's scale or font sizes, or its
// fonts, as " (NAME=value, ...)" for those that are set: what a player
// would look at first.
QString SettingsInEffect(std::initializer_list<const char*> names) {
  const QStringList set = SetVariables(names);
  return set.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(set.join(QStringLiteral(", ")));
}

QString ScaleSettings() {
  return SettingsInEffect({"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"});
}

QString FontText(const QFont& font) {
  const QString size = font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                            : QStringLiteral("%1pt").arg(font.pointSizeF());
  return QStringLiteral("'%1 %2'").arg(font.family(), size);
}

// The settings that make the desktop's text as large as it is, as the
// player sets them: the environment's, X's dots per inch where they are not
// the usual 96 and nothing else moves Qt's scale, and the setting that gave
// the font (GNOME's font-name, which its follower names in the
// application's property, or qt6ct's), else the font itself.
QStringList TextSettings(const QFont& font, double devicePixelRatio) {
  QStringList settings =
      SetVariables({"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"});
  const bool scaled = !settings.isEmpty();
  // Qt on X takes Xft.dpi (from the X resources or XSETTINGS' Xft/DPI) as
  // the screen's logical dots per inch (Qt 6.4) or as its device pixel
  // ratio (later releases): either way their product.
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!scaled && primary != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
    const double dpi = primary->logicalDotsPerInch() * devicePixelRatio;
    if (std::isfinite(dpi) && std::lround(dpi) != 96) {
      settings << QStringLiteral("Xft.dpi %1").arg(std::lround(dpi));
    }
  }
  const QString named =
      QCoreApplication::instance() != nullptr
          ? QCoreApplication::instance()->property("zelmarDesktopFontSetting").toString()
          : QString();
  if (!named.isEmpty()) {
    settings << named;
  } else if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("qt6ct")) {
    settings << QStringLiteral("qt6ct's font %1").arg(FontText(font));
  } else if (settings.isEmpty()) {
    settings << QStringLiteral("the desktop's font %1").arg(FontText(font));
  }
  return settings;
}

// Whether the font, at the size it names, is smaller than text can be read:
// Qt measures fonts of under a pixel as it likes, at times larger.
bool NominallyIllegible(const QFont& font, double devicePixelRatio) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const double dpi = primary != nullptr ? primary->logicalDotsPerInchY() : 96;
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
  return pixels * devicePixelRatio < kLegibleLinePixels;
}

// A refusal that names the settings (TextSettings) and which way they are
// wrong, then what the table would come to.
[[noreturn]] void RefuseText(const QFont& font, double devicePixelRatio, bool tooLarge,
                             const QString& outcome) {
  const QStringList settings = TextSettings(font, devicePixelRatio);
  QString named = settings.first();
  for (qsizetype k = 1; k < settings.size(); ++k) {
    named +=
        (k + 1 == settings.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + settings[k];
  }
  throw UnusableDesktop(
      QStringLiteral("%1 %2 for text %3: %4")
          .arg(named, settings.size() == 1 ? QStringLiteral("asks") : QStringLiteral("ask"),
               tooLarge ? QStringLiteral("too large for this screen")
                        : QStringLiteral("too small to read"),
               outcome)
          .toStdString());
}

[[noreturn]] void Refuse(const QString& why) {
  throw UnusableDesktop(why.toStdString());
}

QString SizeText(const QSize& size) {
  return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The largest scale, in sixteenths, whose table room holds.
LayoutScale LargestWithin(const QSize& room, const QFont& font, double devicePixelRatio) {
  const double across =
      static_cast<double>(room.width()) * LayoutScale::kTwipsPerPixel / kFormWidth;
  const double down =
      static_cast<double>(room.height()) * LayoutScale::kTwipsPerPixel / kFormHeight;
  // The estimate is checked against the rounded lengths and stepped down.
  for (int n = static_cast<int>(std::floor(std::min(across, down) * kSixteenths)); n >= 1; --n) {
    const LayoutScale scale(static_cast<double>(n) / kSixteenths);
    if (Holds(room, ClientArea(scale))) return scale;
  }
  RefuseText(
      font, devicePixelRatio, true,
      QStringLiteral("the screen's %1 pixels have no room for the table").arg(SizeText(room)));
}

}  // namespace

TableFit FitTable(const QStyle& style, const QFont& font, const QRect& screenArea,
                  double devicePixelRatio) {
  // Without any font Qt draws every character as an empty box: no caption
  // and no rank could be read. Where the font itself finds no face, it is
  // asked again at a size in pixels, since at a tiny size in points (at a
  // tiny font DPI) Qt finds no face even where there are fonts. The font is
  // asked first because the table draws in it anyway: a size it does not
  // draw in would cost start-up a face of its own.
  QFont anySize = font;
  anySize.setPixelSize(16);
  if (QFontInfo(font).family().isEmpty() && QFontInfo(anySize).family().isEmpty()) {
    Refuse(QStringLiteral("no font to draw text in: the \"%1\" platform finds none%2")
               .arg(QGuiApplication::platformName(), SettingsInEffect({"FONTCONFIG_FILE"})));
  }
  // A font set whose only faces are Symbol-encoded (URW's Standard Symbols
  // PS alone) gives that face for every font, and Qt draws every letter of
  // the captions in it as the Greek letter of its code: "Κεεπ" for Keep.
  // Such a face draws a Latin A with the glyph of the Greek capital alpha
  // (asked in the font itself, whose face the table opens anyway: a raw font
  // at another size costs start-up a face of its own; at a size in pixels
  // where, at a tiny font DPI, the font is of no size).
  const QRawFont drawnIn = QRawFont::fromFont(QFontInfo(font).pixelSize() > 0 ? font : anySize);
  const quint32 latinA = drawnIn.glyphIndexesForString(QStringLiteral("A")).value(0);
  if (latinA != 0 && latinA == drawnIn.glyphIndexesForString(QStringLiteral("\u0391")).value(0)) {
    Refuse(QStringLiteral("no font to draw text in: the \"%1\" platform finds none with letters%2")
               .arg(QGuiApplication::platformName(), SettingsInEffect({"FONTCONFIG_FILE"})));
  }
  // Qt takes any number for a scale factor, zero and negative ones too, and
  // then lays out windows of no size or of a size turned inside out. Below
  // 1 it clips the controls short of their edges (at 0.99 the last Keep
  // box's caption, at 0.5 all but the frame), so those are refused too.
  if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0) {
    Refuse(QStringLiteral("the screen's scale factor %1 is no scale to draw at%2")
               .arg(devicePixelRatio)
               .arg(ScaleSettings()));
  }
  if (devicePixelRatio < 1) {
    Refuse(QStringLiteral("the screen's scale factor %1 is below 1, where Qt leaves parts of the "
                          "table undrawn%2")
               .arg(devicePixelRatio)
               .arg(ScaleSettings()));
  }

  // Only now is the screen's area asked for its size: at such a scale
  // factor Qt gives it corners so far apart that their distance overflows.
  const QSize room = screenArea.size();
  TableFit fit;
  fit.room = room;
  const LayoutScale asked = ChooseLayoutScale(style, font);
  fit.asked = ClientArea(asked);
  fit.scale = Holds(room, fit.asked) ? asked : LargestWithin(room, font, devicePixelRatio);
  fit.size = ClientArea(fit.scale);

  // Every caption is drawn at least as large as the largest font in which
  // all of them fit together; where that is too small to read, or there is
  // none, the table would be no use. At the scale the font asks for, all of
  // them fit in the smallest caption font, so the largest is no smaller and
  // its line no lower: where that line can be read, the largest need not be
  // sought, which would measure every caption at sizes nothing is drawn in.
  const QFont smallest = SmallestCaptionFont(font);
  if (fit.scale == asked && CaptionsFit(style, smallest, fit.scale) &&
      QFontMetricsF(smallest).height() * devicePixelRatio >= kLegibleLinePixels) {
    return fit;
  }
  // The frame's caption is fitted by its ink, which grows unevenly with the
  // size.
  const QFont captions = FitFont(
      font, [&](const QFont& f) { return CaptionsFilling(style, f, fit.scale); }, kInkUnevenness);
  if (!CaptionsFit(style, captions, fit.scale)) {
    RefuseText(font, devicePixelRatio, !NominallyIllegible(font, devicePixelRatio),
               QStringLiteral("the table's captions fit their controls at no size"));
  }
  const double line = QFontMetricsF(captions).height() * devicePixelRatio;
  if (line < kLegibleLinePixels) {
    RefuseText(
        font, devicePixelRatio, fit.Shrunk(),
        QStringLiteral("the table's captions would be drawn %1 pixels high%2")
            .arg(line, 0, 'f', 1)
            .arg(fit.Shrunk() ? QStringLiteral(" once the table is shrunk to fit") : QString()));
  }
  return fit;
}

QString ShrunkNotice(const TableFit& fit) {
  return QStringLiteral(
             "the table would be %1 pixels, larger than the screen's %2; it is drawn at %3, its "
             "captions smaller than the desktop's text")
      .arg(SizeText(fit.asked), SizeText(fit.room), SizeText(fit.size));
}
