#pragma once

#include <QAbstractNativeEventFilter>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// XSETTINGS, the settings an X11 desktop's settings daemon serves every
// program (Xfce's, MATE's, Cinnamon's and LXDE's, and GNOME's on X11): the
// string setting name of block, the settings as the daemon's window holds
// them in its _XSETTINGS_SETTINGS property. None where block has no string
// of that name, or is no settings block.
std::optional<std::string> XSettingsString(std::span<const std::uint8_t> block,
                                           std::string_view name);

// Whether the session is one of the X11 desktops whose settings daemon
// serves the interface font as XSETTINGS' Gtk/FontName and whose Qt
// programs get GTK's platform theme (XDG_CURRENT_DESKTOP, a list separated
// by colons, names Xfce, MATE, Cinnamon, LXDE or GNOME), unless
// QT_QPA_PLATFORMTHEME asks for another theme (as qt6ct); on X11 alone.
bool FollowsXSettings(QStringView currentDesktop, QStringView platformTheme,
                      QStringView platformName);

// Keeps the application's default font the desktop's Gtk/FontName, from the
// start and through every change while the program runs. Qt's GTK theme
// reads the font at the start only, and without that theme (a player who
// installs without Recommends) Qt reads none; so the program reads the
// daemon's settings itself, and a change arrives as the property's change
// among the X events Qt receives.
class XSettingsFontFollower : public QAbstractNativeEventFilter {
 public:
  // Where FollowsXSettings: sets the font and follows it, also once a
  // settings daemon starts later. Elsewhere none. Call once the
  // application exists and before the window is made. Throws
  // DesktopFontTooLarge where the font is; a change to such a font while
  // the program runs is refused in one line on stderr, and the font kept.
  static std::unique_ptr<XSettingsFontFollower> Start();
  ~XSettingsFontFollower() override;
  XSettingsFontFollower(const XSettingsFontFollower&) = delete;
  XSettingsFontFollower& operator=(const XSettingsFontFollower&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Display;
  explicit XSettingsFontFollower(std::unique_ptr<Display> display);
  // Reads the daemon's font and sets it where it is new.
  void SetFont();
  std::unique_ptr<Display> display_;
  std::string fontName_;
};
