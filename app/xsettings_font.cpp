#include "xsettings_font.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "desktop_font.h"
#include "runtime_error.h"

namespace {

// The settings block as the daemon wrote it, read in the byte order it
// names; every read is checked against the block's end.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> block) : block_(block) {}

  bool Card8(std::uint8_t& value) {
    if (block_.size() - at_ < 1) return false;
    value = block_[at_++];
    return true;
  }
  bool Card16(std::uint16_t& value) {
    std::uint32_t wide = 0;
    if (!Bytes(2, wide)) return false;
    value = static_cast<std::uint16_t>(wide);
    return true;
  }
  bool Card32(std::uint32_t& value) { return Bytes(4, value); }
  // length bytes, then the padding to the next multiple of four.
  bool Padded(std::size_t length, std::string_view& text) {
    const std::size_t padded = length + (4 - length % 4) % 4;
    if (length > block_.size() || padded > block_.size() - at_) return false;
    text = std::string_view(reinterpret_cast<const char*>(block_.data() + at_), length);
    at_ += padded;
    return true;
  }
  bool Skip(std::size_t count) {
    if (count > block_.size() - at_) return false;
    at_ += count;
    return true;
  }
  void SetBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }

 private:
  bool Bytes(std::size_t count, std::uint32_t& value) {
    if (block_.size() - at_ < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t byte = block_[at_ + (bigEndian_ ? i : count - 1 - i)];
      value = value << 8 | byte;
    }
    at_ += count;
    return true;
  }

  std::span<const std::uint8_t> block_;
  std::size_t at_ = 0;
  bool bigEndian_ = false;
};

enum SettingType : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };

}  // namespace

std::optional<std::string> XSettingsString(std::span<const std::uint8_t> block,
                                           std::string_view name) {
  Reader reader(block);
  std::uint8_t byteOrder = 0;
  std::uint32_t count = 0;
  // Xlib's LSBFirst and MSBFirst.
  if (!reader.Card8(byteOrder) || byteOrder > 1) return std::nullopt;
  reader.SetBigEndian(byteOrder == 1);
  // Three bytes unused and the block's serial.
  if (!reader.Skip(3 + 4) || !reader.Card32(count)) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t type = 0;
    std::uint16_t nameLength = 0;
    std::string_view settingName;
    // A byte unused before the name's length, and the serial of the
    // setting's last change after the name.
    if (!reader.Card8(type) || !reader.Skip(1) || !reader.Card16(nameLength) ||
        !reader.Padded(nameLength, settingName) || !reader.Skip(4)) {
      return std::nullopt;
    }
    switch (type) {
      case kInteger:
        if (!reader.Skip(4)) return std::nullopt;
        break;
      case kColour:
        if (!reader.Skip(8)) return std::nullopt;
        break;
      case kString: {
        std::uint32_t valueLength = 0;
        std::string_view value;
        if (!reader.Card32(valueLength) || !reader.Padded(valueLength, value)) return std::nullopt;
        if (settingName == name) return std::string(value);
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

bool FollowsXSettings(QStringView currentDesktop, QStringView platformTheme,
                      QStringView platformName) {
  // Qt gives GTK's theme to these desktops' programs, and their settings
  // daemons serve the font; KDE's serves GTK programs too, but its Qt
  // programs take their font from KDE's own theme.
  return platformName == QLatin1String("xcb") &&
         GtkDesktop(currentDesktop, platformTheme,
                    {"XFCE", "MATE", "X-Cinnamon", "Cinnamon", "LXDE", "GNOME"});
}

// The X connection Qt opened, and what of it the follower watches: the
// daemon's window, which owns the screen's settings selection.
struct XSettingsFontFollower::Display {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t selection = 0;  // _XSETTINGS_S<screen>
  xcb_atom_t settings = 0;   // _XSETTINGS_SETTINGS
  xcb_atom_t manager = 0;    // MANAGER, with which a new owner announces itself
  xcb_window_t owner = 0;    // none while no daemon runs

  xcb_atom_t Atom(const char* name) const {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  // Asks to hear of events on window beside those Qt asked for: one
  // connection has one set of events for each window, which Qt's own
  // readers of the root window and of the settings share.
  void AddEvents(xcb_window_t window, std::uint32_t events) const {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (reply == nullptr) return;
    const std::uint32_t all = reply->your_event_mask | events;
    std::free(reply);
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &all);
    xcb_flush(connection);
  }

  // Finds the selection's owner and hears of its settings' changes and of
  // its end.
  void FindOwner() {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    owner = reply != nullptr ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    if (owner != XCB_WINDOW_NONE) {
      AddEvents(owner, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
  }

  // The owner's Gtk/FontName; none without an owner or that setting.
  std::optional<std::string> FontName() const {
    if (owner == XCB_WINDOW_NONE) return std::nullopt;
    // The whole property, however long: its length is counted in 32-bit
    // units.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, owner, settings, settings, 0,
                                                std::numeric_limits<std::uint32_t>::max() / 4),
                               nullptr);
    if (reply == nullptr) return std::nullopt;
    std::optional<std::string> name;
    if (reply->format == 8) {
      const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply));
      const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply));
      name = XSettingsString(std::span(data, length), "Gtk/FontName");
    }
    std::free(reply);
    return name;
  }
};

std::unique_ptr<XSettingsFontFollower> XSettingsFontFollower::Start() {
  if (!FollowsXSettings(QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")),
                        QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORMTHEME")),
                        QGuiApplication::platformName())) {
    return nullptr;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
  auto display = std::make_unique<Display>();
  display->connection = x11->connection();
  // The settings of the display's default screen: the number after the dot
  // in DISPLAY (":0.1"), 0 where there is none.
  const QString name = qEnvironmentVariable("DISPLAY");
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  int screenNumber = 0;
  if (dot > name.lastIndexOf(QLatin1Char(':'))) screenNumber = name.mid(dot + 1).toInt();
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(display->connection));
  for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
  if (screen.rem == 0) return nullptr;
  display->root = screen.data->root;
  display->selection =
      display->Atom(qPrintable(QStringLiteral("_XSETTINGS_S%1").arg(screenNumber)));
  display->settings = display->Atom("_XSETTINGS_SETTINGS");
  display->manager = display->Atom("MANAGER");
  // A daemon that starts later tells the root window of it (MANAGER).
  display->AddEvents(display->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
  display->FindOwner();
  std::unique_ptr<XSettingsFontFollower> follower(new XSettingsFontFollower(std::move(display)));
  follower->SetFont();
  QCoreApplication::instance()->installNativeEventFilter(follower.get());
  return follower;
}

XSettingsFontFollower::XSettingsFontFollower(std::unique_ptr<Display> display)
    : display_(std::move(display)) {}

XSettingsFontFollower::~XSettingsFontFollower() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

void XSettingsFontFollower::SetFont() {
  const std::optional<std::string> name = display_->FontName();
  // No setting leaves the font the program has; the same one is not set
  // again (a daemon rewrites all its settings for a change of any).
  if (!name || *name == fontName_) return;
  fontName_ = *name;
  const QString description = QString::fromUtf8(*name);
  const QString setting = QStringLiteral("XSETTINGS' Gtk/FontName '%1'").arg(description);
  const std::optional<QFont> font =
      PangoFont(description, 1, setting + QStringLiteral(" asks for text too large for any screen"),
                QString());
  if (font) SetDesktopFont(*font, setting);
}

bool XSettingsFontFollower::nativeEventFilter(const QByteArray& eventType, void* message,
                                              qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  bool changed = false;
  switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      changed = notify->window == display_->owner && notify->atom == display_->settings;
      break;
    }
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == display_->owner) {
        display_->owner = XCB_WINDOW_NONE;
      }
      break;
    case XCB_CLIENT_MESSAGE: {
      // A daemon that takes the selection tells the root window so.
      const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
      if (client->window == display_->root && client->type == display_->manager &&
          client->data.data32[1] == display_->selection) {
        display_->FindOwner();
        changed = true;
      }
      break;
    }
    default:
      break;
  }
  if (changed) {
    // Nothing may unwind through Qt's event dispatch: a font too large is
    // told here, as the program tells it at the start, and the table stays.
    try {
      SetFont();
    } catch (const DesktopFontTooLarge& refusal) {
      SayLine(QString::fromUtf8(refusal.what()));
    }
  }
  return false;
}
