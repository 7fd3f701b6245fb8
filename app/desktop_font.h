#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <stdexcept>

// The desktop's interface font, named as Pango reads a font description: a
// family list, style words, and a size in points or, with "px", in pixels
// ("Cantarell Bold 11", "DejaVu Sans 16px"), as GNOME's font-name and the
// X11 desktops' Gtk/FontName give it. Drawn at its size times scaling; none
// where the description gives no family or no size.
// Throws DesktopFontTooLarge where the size, or the size scaled, is more
// points or pixels than the largest window Qt makes is high
// (QWIDGETSIZE_MAX): text that no screen can show at any font DPI, whose
// size in pixels need not even be an int. The refusal is told in the words
// given, each naming the setting and its value: tooLarge where the size
// itself is too large, scaledTooLarge where the scaling makes it so.
std::optional<QFont> PangoFont(QStringView description, double scaling, const QString& tooLarge,
                               const QString& scaledTooLarge);

// A desktop font too large to draw: what() names the setting and its value,
// in one line.
class DesktopFontTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a session (XDG_CURRENT_DESKTOP, a list separated by colons, in any
// case) names one of the desktops, and gets GTK's platform theme for its Qt
// programs (QT_QPA_PLATFORMTHEME asks for no other, as qt6ct): where the
// program, not another theme, follows the desktop's font.
bool GtkDesktop(QStringView currentDesktop, QStringView platformTheme,
                std::initializer_list<const char*> desktops);

// Makes font the application's default font, the desktop's setting that
// gave it named by setting ("GNOME's font-name 'Cantarell 11'") where the
// table refuses it.
void SetDesktopFont(const QFont& font, const QString& setting);
