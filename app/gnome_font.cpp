// GIO before Qt: Qt's "signals" keyword would rename a member in GIO's
// headers.
#include <dlfcn.h>
#include <gio/gio.h>

#include "gnome_font.h"

#include "desktop_font.h"
#include "runtime_error.h"

#include <QApplication>
#include <QFile>
#include <cmath>
#include <type_traits>
#include <utility>

namespace {

// The text scaling the font carries: none on X11, where GNOME's settings
// daemon serves it as Xft.dpi and Qt scales the window by it, nor where the
// factor is no scale.
double FontScaling(double textScalingFactor, QStringView platformName) {
  const bool dpiCarriesScaling = platformName == QLatin1String("xcb");
  return dpiCarriesScaling || !std::isfinite(textScalingFactor) || !(textScalingFactor > 0)
             ? 1.0
             : textScalingFactor;
}

}  // namespace

std::optional<QFont> GnomeInterfaceFont(QStringView fontName, double textScalingFactor,
                                        QStringView platformName) {
  return PangoFont(
      fontName, FontScaling(textScalingFactor, platformName),
      QStringLiteral("GNOME's font-name '%1' asks for text too large for any screen").arg(fontName),
      QStringLiteral(
          "GNOME's text-scaling-factor %1 makes its font-name '%2' too large for any screen")
          .arg(textScalingFactor)
          .arg(fontName));
}

bool FollowsGnome(QStringView currentDesktop, QStringView platformTheme, QStringView platformName) {
  return (platformName == QLatin1String("xcb") ||
          platformName.startsWith(QLatin1String("wayland"))) &&
         GtkDesktop(currentDesktop, platformTheme, {"GNOME"});
}

namespace {

// GIO's functions that the follower calls. The program does not link GIO:
// Qt does not load it, and a start outside GNOME would pay for loading it
// and the libraries it needs. Under GNOME GTK, which Qt's GTK platform theme
// starts, has usually loaded it already. Once loaded it stays: GLib's types
// cannot be unloaded.
struct Gio {
  decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
  decltype(&g_settings_schema_source_new_from_directory) schemaSourceNewFromDirectory;
  decltype(&g_settings_schema_source_unref) schemaSourceUnref;
  decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
  decltype(&g_settings_schema_has_key) schemaHasKey;
  decltype(&g_settings_schema_get_key) schemaGetKey;
  decltype(&g_settings_schema_key_get_value_type) schemaKeyGetValueType;
  decltype(&g_settings_schema_key_unref) schemaKeyUnref;
  decltype(&g_variant_type_equal) variantTypeEqual;
  decltype(&g_settings_schema_unref) schemaUnref;
  decltype(&g_settings_new_full) settingsNewFull;
  decltype(&g_settings_get_string) getString;
  decltype(&g_settings_get_double) getDouble;
  decltype(&g_signal_connect_data) signalConnectData;
  decltype(&g_signal_handler_disconnect) signalHandlerDisconnect;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_free) free;
  decltype(&g_error_free) errorFree;

  // None where the library or one of its functions cannot be found.
  static const Gio* Load() {
    static const std::optional<Gio> gio = []() -> std::optional<Gio> {
      void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
      if (library == nullptr) return std::nullopt;
      bool found = true;
      // dlsym also finds GObject's and GLib's functions, which GIO links.
      const auto resolve = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        found = found && function != nullptr;
      };
      Gio loaded{};
      resolve(loaded.schemaSourceGetDefault, "g_settings_schema_source_get_default");
      resolve(loaded.schemaSourceNewFromDirectory, "g_settings_schema_source_new_from_directory");
      resolve(loaded.schemaSourceUnref, "g_settings_schema_source_unref");
      resolve(loaded.schemaSourceLookup, "g_settings_schema_source_lookup");
      resolve(loaded.schemaHasKey, "g_settings_schema_has_key");
      resolve(loaded.schemaGetKey, "g_settings_schema_get_key");
      resolve(loaded.schemaKeyGetValueType, "g_settings_schema_key_get_value_type");
      resolve(loaded.schemaKeyUnref, "g_settings_schema_key_unref");
      resolve(loaded.variantTypeEqual, "g_variant_type_equal");
      resolve(loaded.schemaUnref, "g_settings_schema_unref");
      resolve(loaded.settingsNewFull, "g_settings_new_full");
      resolve(loaded.getString, "g_settings_get_string");
      resolve(loaded.getDouble, "g_settings_get_double");
      resolve(loaded.signalConnectData, "g_signal_connect_data");
      resolve(loaded.signalHandlerDisconnect, "g_signal_handler_disconnect");
      resolve(loaded.objectUnref, "g_object_unref");
      resolve(loaded.free, "g_free");
      resolve(loaded.errorFree, "g_error_free");
      if (!found) return std::nullopt;
      return loaded;
    }();
    return gio ? &*gio : nullptr;
  }

  // Whether schema has the key, of the type (as GVariant writes types, "s"
  // a string). GSettings logs a critical for every read of a key as
  // another type than its own, and asserts on a key the schema lacks.
  bool HasKey(GSettingsSchema* schema, const char* name, const char* type) const {
    if (!schemaHasKey(schema, name)) return false;
    GSettingsSchemaKey* key = schemaGetKey(schema, name);
    const bool typed =
        variantTypeEqual(schemaKeyGetValueType(key), reinterpret_cast<const GVariantType*>(type));
    schemaKeyUnref(key);
    return typed;
  }
};

}  // namespace

struct GnomeFontFollower::Settings {
  const Gio& gio;
  GSettings* interface;
  gulong handler = 0;

  Settings(const Gio& gio, GSettings* interface) : gio(gio), interface(interface) {}
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  ~Settings() {
    gio.signalHandlerDisconnect(interface, handler);
    gio.objectUnref(interface);
  }

  // Throws DesktopFontTooLarge.
  void SetFont() const {
    gchar* name = gio.getString(interface, "font-name");
    const QString fontName = QString::fromUtf8(name);
    gio.free(name);
    const double scaling = gio.getDouble(interface, "text-scaling-factor");
    const std::optional<QFont> font =
        GnomeInterfaceFont(fontName, scaling, QGuiApplication::platformName());
    // A name that says no font leaves the one the program has.
    if (!font) return;
    const bool scaled = FontScaling(scaling, QGuiApplication::platformName()) != 1;
    SetDesktopFont(*font, scaled
                              ? QStringLiteral("GNOME's font-name '%1' at text-scaling-factor %2")
                                    .arg(fontName)
                                    .arg(scaling)
                              : QStringLiteral("GNOME's font-name '%1'").arg(fontName));
  }

  static void Changed(GSettings*, const gchar* key, gpointer self) {
    const QLatin1String changed(key);
    if (changed == QLatin1String("font-name") || changed == QLatin1String("text-scaling-factor")) {
      // Nothing may unwind through GLib's signal emission: a font too large
      // is told here, as the program tells it at the start, and the table
      // stays as it is.
      try {
        static_cast<const Settings*>(self)->SetFont();
      } catch (const DesktopFontTooLarge& refusal) {
        SayLine(QString::fromUtf8(refusal.what()));
      }
    }
  }
};

std::unique_ptr<GnomeFontFollower> GnomeFontFollower::Start() {
  if (!FollowsGnome(QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")),
                    QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORMTHEME")),
                    QGuiApplication::platformName())) {
    return nullptr;
  }
  return Follow();
}

std::unique_ptr<GnomeFontFollower> GnomeFontFollower::Follow(const QString& schemaDirectory) {
  const Gio* gio = Gio::Load();
  if (gio == nullptr) return nullptr;
  // GSettings aborts the program when asked for a schema that is not
  // installed: look it up first, and its two keys in it.
  GSettingsSchemaSource* source = nullptr;
  if (schemaDirectory.isEmpty()) {
    source = gio->schemaSourceGetDefault();
  } else {
    GError* error = nullptr;
    source = gio->schemaSourceNewFromDirectory(QFile::encodeName(schemaDirectory).constData(),
                                               nullptr, FALSE, &error);
    if (error != nullptr) gio->errorFree(error);
  }
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = gio->schemaSourceLookup(source, "org.gnome.desktop.interface", TRUE);
  if (!schemaDirectory.isEmpty()) gio->schemaSourceUnref(source);
  if (schema == nullptr) return nullptr;
  const bool hasKeys =
      gio->HasKey(schema, "font-name", "s") && gio->HasKey(schema, "text-scaling-factor", "d");
  GSettings* interface = hasKeys ? gio->settingsNewFull(schema, nullptr, nullptr) : nullptr;
  gio->schemaUnref(schema);
  if (interface == nullptr) return nullptr;
  auto settings = std::make_unique<Settings>(*gio, interface);
  // GSettings tells of a change only to a handler that was there when the
  // key was read: connected first, then read.
  settings->handler = gio->signalConnectData(interface, "changed", G_CALLBACK(&Settings::Changed),
                                             settings.get(), nullptr, GConnectFlags{});
  settings->SetFont();
  return std::unique_ptr<GnomeFontFollower>(new GnomeFontFollower(std::move(settings)));
}

GnomeFontFollower::GnomeFontFollower(std::unique_ptr<Settings> settings)
    : settings_(std::move(settings)) {}

GnomeFontFollower::~GnomeFontFollower() = default;
