#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

#include "desktop_font.h"

// GNOME's interface font as the program draws it. GNOME names the font as
// Pango reads it: a family list, style words, and a size in points or, with
// "px", in pixels ("Cantarell Bold 11", "DejaVu Sans 16px"). Its text
// scaling factor (1.25 is "Large Text") enlarges every text. On X11 (Qt's
// platform "xcb") GNOME's settings daemon serves that factor as Xft.dpi, from
// which Qt draws the whole window larger, so there the font keeps the size
// named; on Wayland nothing carries the factor to Qt, and the font's size is
// multiplied by it. None where the name gives no family or no size.
// Throws DesktopFontTooLarge where the font is (PangoFont), naming
// font-name, or text-scaling-factor where the scaling makes it so.
std::optional<QFont> GnomeInterfaceFont(QStringView fontName, double textScalingFactor,
                                        QStringView platformName);

// Whether the session is GNOME's (XDG_CURRENT_DESKTOP, a list separated by
// colons, names it) with GNOME's own platform theme, which a Qt program
// gets there unless QT_QPA_PLATFORMTHEME asks for another (as qt6ct), on a
// windowing system GNOME's settings reach (X11 or Wayland).
bool FollowsGnome(QStringView currentDesktop, QStringView platformTheme, QStringView platformName);

// Keeps the application's default font GNOME's interface font, from the
// start and through every change of GNOME's font or text scaling while the
// program runs. Qt's GTK platform theme reads the font too, but on Wayland
// none of them takes the scaling, and Qt 6.4's reads the font only once, at
// the start (Workaround (Qt 6.4), and for Wayland); so the program reads
// GNOME's settings itself and sets the font, which from then on no theme
// overrides, on any release of Qt alike. A change arrives as
// GSettings' "changed" signal through GLib's main loop, which on Linux is
// Qt's event loop.
class GnomeFontFollower {
 public:
  // Under GNOME (FollowsGnome), where GNOME's interface schema is
  // installed with its two keys of the types GNOME gives them (a string and
  // a double): sets the font and follows it. Elsewhere, and where the
  // schema or either key is missing or of another type, none, and nothing
  // of GSettings is read. Call once the application exists and before the
  // window is made. Throws DesktopFontTooLarge where the font is; a change to
  // such a font while the program runs is refused in one line on stderr,
  // and the font kept as it was.
  static std::unique_ptr<GnomeFontFollower> Start();
  // As Start in any session, and with the schemas compiled in
  // schemaDirectory where one is named rather than the system's.
  static std::unique_ptr<GnomeFontFollower> Follow(const QString& schemaDirectory = QString());
  ~GnomeFontFollower();
  GnomeFontFollower(const GnomeFontFollower&) = delete;
  GnomeFontFollower& operator=(const GnomeFontFollower&) = delete;

 private:
  struct Settings;
  explicit GnomeFontFollower(std::unique_ptr<Settings> settings);
  std::unique_ptr<Settings> settings_;
};
