// The desktop's interface font as the program sets it: the font a GNOME font
// name and text scaling factor give on X11 and on Wayland, the sizes refused
// as too large, the sessions in which the program follows GNOME's settings
// or the X11 desktops' XSETTINGS at all, an interface schema whose keys are
// of other types than GNOME's, which is not read, and the font name read
// from an XSETTINGS block, whole or broken.

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>

#include "gnome_font.h"
#include "xsettings_font.h"

namespace {

// GLib's critical and warning messages, as "domain: message", recorded by a
// default log handler of GLib's (which Qt's event loop has loaded) from the
// first call of Record on; none where GLib cannot be found. GLib's own
// function is looked up by name: the tests do not build against GLib.
class GLibMessages {
 public:
  static QStringList* Record() {
    static QStringList* const messages = []() -> QStringList* {
      using Handler = void (*)(const char*, int, const char*, void*);
      using SetDefaultHandler = Handler (*)(Handler, void*);
      const auto set =
          reinterpret_cast<SetDefaultHandler>(dlsym(RTLD_DEFAULT, "g_log_set_default_handler"));
      if (set == nullptr) return nullptr;
      auto* const recorded = new QStringList;
      set(&Logged, recorded);
      return recorded;
    }();
    return messages;
  }

 private:
  // G_LOG_LEVEL_CRITICAL and G_LOG_LEVEL_WARNING.
  static constexpr int kCriticalOrWarning = (1 << 3) | (1 << 4);
  static void Logged(const char* domain, int level, const char* message, void* recorded) {
    if ((level & kCriticalOrWarning) != 0) {
      *static_cast<QStringList*>(recorded)
          << QStringLiteral("%1: %2").arg(QString::fromUtf8(domain), QString::fromUtf8(message));
    }
  }
};

// An XSETTINGS block as a settings daemon writes it, in either byte order.
class SettingsBlock {
 public:
  explicit SettingsBlock(bool bigEndian) : bigEndian_(bigEndian) {
    bytes_ = {static_cast<std::uint8_t>(bigEndian ? 1 : 0), 0, 0, 0};
    Card32(7);  // the serial
    Card32(0);  // the count, set by each setting
  }
  SettingsBlock& String(const std::string& name, const std::string& value) {
    Header(1, name);
    Card32(static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return *this;
  }
  SettingsBlock& Integer(const std::string& name, std::uint32_t value) {
    Header(0, name);
    Card32(value);
    return *this;
  }
  SettingsBlock& Colour(const std::string& name) {
    Header(2, name);
    for (int i = 0; i < 4; ++i) Card16(0xffff);
    return *this;
  }
  // A setting of a type XSETTINGS has none of.
  SettingsBlock& Unknown(const std::string& name) {
    Header(3, name);
    Card32(0);
    return *this;
  }
  SettingsBlock& Count(std::uint32_t count) {
    count_ = count - 1;
    Counted();
    return *this;
  }
  SettingsBlock& ByteOrder(std::uint8_t order) {
    bytes_[0] = order;
    return *this;
  }
  SettingsBlock& Cut(std::size_t bytes) {
    bytes_.resize(bytes_.size() - bytes);
    return *this;
  }
  // A string's length word claiming value bytes more than are there.
  SettingsBlock& StringClaiming(const std::string& name, std::uint32_t length) {
    Header(1, name);
    Card32(length);
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  void Header(std::uint8_t type, const std::string& name) {
    bytes_.push_back(type);
    bytes_.push_back(0);
    Card16(static_cast<std::uint16_t>(name.size()));
    Padded(name);
    Card32(1);  // the last change's serial
    Counted();
  }
  void Counted() {
    ++count_;
    const std::vector<std::uint8_t> saved = bytes_;
    bytes_.resize(8);
    Card32(count_);
    bytes_.insert(bytes_.end(), saved.begin() + 12, saved.end());
  }
  void Card16(std::uint16_t value) {
    for (int i = 0; i < 2; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * (bigEndian_ ? 1 - i : i))));
    }
  }
  void Card32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * (bigEndian_ ? 3 - i : i))));
    }
  }
  void Padded(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.resize(bytes_.size() + (4 - text.size() % 4) % 4, 0);
  }

  bool bigEndian_;
  std::uint32_t count_ = 0;
  std::vector<std::uint8_t> bytes_;
};

class TestGnomeFont : public QObject {
  Q_OBJECT

 private slots:
  // The family list, the style words and the size of a name as Pango reads
  // it, the size multiplied by the scaling factor on Wayland alone (X11's
  // Xft.dpi already carries it there); pixelSize and pointSize -1 where the
  // size is in the other unit.
  void Font_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("scaling");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("stretch");

    const QStringList dejaVu{QStringLiteral("DejaVu Sans")};
    const QStringList noto{QStringLiteral("Noto Sans")};
    const int normal = QFont::Normal;
    const int upright = QFont::StyleNormal;
    const int anyStretch = QFont::AnyStretch;
    QTest::newRow("X11, normal size") << "DejaVu Sans 16" << 1.0 << "xcb" << dejaVu << 16.0 << -1
                                      << normal << upright << anyStretch;
    QTest::newRow("X11, Large Text in the dpi") << "DejaVu Sans 11" << 1.25 << "xcb" << dejaVu
                                                << 11.0 << -1 << normal << upright << anyStretch;
    QTest::newRow("Wayland, normal size") << "DejaVu Sans 16" << 1.0 << "wayland" << dejaVu << 16.0
                                          << -1 << normal << upright << anyStretch;
    QTest::newRow("Wayland, Large Text in the font")
        << "DejaVu Sans 11" << 1.25 << "wayland" << dejaVu << 13.75 << -1 << normal << upright
        << anyStretch;
    QTest::newRow("Wayland with EGL, smaller text")
        << "Cantarell 11" << 0.8 << "wayland-egl" << QStringList{QStringLiteral("Cantarell")} << 8.8
        << -1 << normal << upright << anyStretch;
    QTest::newRow("Wayland, no factor") << "DejaVu Sans 11" << 0.0 << "wayland" << dejaVu << 11.0
                                        << -1 << normal << upright << anyStretch;
    QTest::newRow("Wayland, factor not a number")
        << "DejaVu Sans 11" << std::numeric_limits<double>::quiet_NaN() << "wayland" << dejaVu
        << 11.0 << -1 << normal << upright << anyStretch;
    QTest::newRow("fraction of a point")
        << "Adwaita Sans 11.5" << 1.0 << "xcb" << QStringList{QStringLiteral("Adwaita Sans")}
        << 11.5 << -1 << normal << upright << anyStretch;
    QTest::newRow("pixels, X11") << "DejaVu Sans 16px" << 1.25 << "xcb" << dejaVu << -1.0 << 16
                                 << normal << upright << anyStretch;
    QTest::newRow("pixels, Wayland") << "DejaVu Sans 16px" << 1.25 << "wayland" << dejaVu << -1.0
                                     << 20 << normal << upright << anyStretch;
    // 13.75 pixels are drawn as 14, not 13.
    QTest::newRow("pixels, Wayland, scaled to a fraction")
        << "Cantarell 11px" << 1.25 << "wayland" << QStringList{QStringLiteral("Cantarell")} << -1.0
        << 14 << normal << upright << anyStretch;
    QTest::newRow("bold") << "Noto Sans Bold 10" << 1.0 << "xcb" << noto << 10.0 << -1
                          << int(QFont::Bold) << upright << anyStretch;
    QTest::newRow("light") << "Ubuntu Light 11" << 1.0 << "xcb"
                           << QStringList{QStringLiteral("Ubuntu")} << 11.0 << -1
                           << int(QFont::Light) << upright << anyStretch;
    QTest::newRow("semi-bold italic")
        << "Noto Sans Semi-Bold Italic 10" << 1.0 << "xcb" << noto << 10.0 << -1
        << int(QFont::DemiBold) << int(QFont::StyleItalic) << anyStretch;
    QTest::newRow("words in any case, hyphens left out")
        << "Noto Sans semibold CONDENSED Oblique 10" << 1.0 << "xcb" << noto << 10.0 << -1
        << int(QFont::DemiBold) << int(QFont::StyleOblique) << int(QFont::Condensed);
    QTest::newRow("the later word of a field")
        << "Noto Sans Light Bold 10" << 1.0 << "xcb" << noto << 10.0 << -1 << int(QFont::Bold)
        << upright << anyStretch;
    QTest::newRow("normal") << "Liberation Sans Normal 11" << 1.0 << "xcb"
                            << QStringList{QStringLiteral("Liberation Sans")} << 11.0 << -1
                            << normal << upright << anyStretch;
    // The largest sizes taken: X11 leaves the scaling to Xft.dpi.
    QTest::newRow("largest in pixels") << "DejaVu Sans 16777215px" << 1.0 << "wayland" << dejaVu
                                       << -1.0 << 16777215 << normal << upright << anyStretch;
    QTest::newRow("largest in points, X11 scaling in the dpi")
        << "DejaVu Sans 16777215" << 1e300 << "xcb" << dejaVu << 16777215.0 << -1 << normal
        << upright << anyStretch;
    QTest::newRow("family list") << "Cantarell, DejaVu Sans, 11" << 1.0 << "xcb"
                                 << QStringList{QStringLiteral("Cantarell"),
                                                QStringLiteral("DejaVu Sans")}
                                 << 11.0 << -1 << normal << upright << anyStretch;
  }
  void Font() {
    QFETCH(QString, name);
    QFETCH(double, scaling);
    QFETCH(QString, platform);
    QFETCH(QStringList, families);
    QFETCH(double, points);
    QFETCH(int, pixels);
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(int, stretch);

    const std::optional<QFont> font = GnomeInterfaceFont(name, scaling, platform);
    QVERIFY(font.has_value());
    QCOMPARE(font->families(), families);
    QCOMPARE(font->pointSizeF(), points);
    QCOMPARE(font->pixelSize(), pixels);
    QCOMPARE(int(font->weight()), weight);
    QCOMPARE(int(font->style()), style);
    QCOMPARE(font->stretch(), stretch);
  }

  // Names that give no family or no size leave the program's font as it is.
  void NoFont_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces") << QStringLiteral("   ");
    QTest::newRow("no size") << QStringLiteral("DejaVu Sans");
    QTest::newRow("size 0") << QStringLiteral("DejaVu Sans 0");
    QTest::newRow("negative size") << QStringLiteral("DejaVu Sans -11");
    QTest::newRow("no family") << QStringLiteral("Bold 11");
    QTest::newRow("commas only") << QStringLiteral(", , 11");
    QTest::newRow("pixels without a number") << QStringLiteral("DejaVu Sans px");
  }
  void NoFont() {
    QFETCH(QString, name);
    QVERIFY(!GnomeInterfaceFont(name, 1.0, u"wayland").has_value());
  }

  // Sizes beyond the largest window Qt makes, in points or pixels, scaled
  // or not, are refused naming the setting, before any becomes an int: 'Sans
  // 4294967302px' was drawn 6 pixels high.
  void TooLarge_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("scaling");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("refusal");
    const auto name = [](const char* fontName) {
      return QStringLiteral("GNOME's font-name '%1' asks for text too large for any screen")
          .arg(QLatin1String(fontName));
    };
    for (const char* fontName :
         {"DejaVu Sans 4294967302px", "DejaVu Sans 2147483648px", "DejaVu Sans 16777216px",
          "DejaVu Sans 99999999", "DejaVu Sans 16777215.25", "DejaVu Sans 1e308",
          "DejaVu Sans inf"}) {
      for (const char* platform : {"xcb", "wayland"}) {
        QTest::addRow("%s, %s", fontName, platform)
            << fontName << 1.0 << platform << name(fontName);
      }
    }
    QTest::newRow("Wayland, scaled past the largest")
        << "DejaVu Sans 11" << 1e300 << "wayland"
        << "GNOME's text-scaling-factor 1e+300 makes its font-name 'DejaVu Sans 11' too large "
           "for any screen";
    QTest::newRow("Wayland, pixels scaled past the largest")
        << "DejaVu Sans 16777215px" << 1.25 << "wayland"
        << "GNOME's text-scaling-factor 1.25 makes its font-name 'DejaVu Sans 16777215px' too "
           "large for any screen";
  }
  void TooLarge() {
    QFETCH(QString, name);
    QFETCH(double, scaling);
    QFETCH(QString, platform);
    QFETCH(QString, refusal);
    try {
      const std::optional<QFont> font = GnomeInterfaceFont(name, scaling, platform);
      QFAIL(qPrintable(QStringLiteral("no refusal: %1").arg(font ? font->toString() : "none")));
    } catch (const DesktopFontTooLarge& tooLarge) {
      QCOMPARE(QString::fromStdString(tooLarge.what()), refusal);
    }
  }

  void Follows_data() {
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("follows");
    QTest::newRow("GNOME on X11") << "GNOME"
                                  << ""
                                  << "xcb" << true;
    QTest::newRow("GNOME on Wayland") << "GNOME"
                                      << ""
                                      << "wayland" << true;
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME"
                                    << ""
                                    << "wayland" << true;
    QTest::newRow("GNOME Flashback") << "GNOME-Flashback:GNOME"
                                     << ""
                                     << "xcb" << true;
    QTest::newRow("any case") << "gnome"
                              << ""
                              << "xcb" << true;
    QTest::newRow("the GTK theme asked for") << "GNOME"
                                             << "gtk3"
                                             << "xcb" << true;
    QTest::newRow("Qt's GNOME theme asked for") << "GNOME"
                                                << "gnome"
                                                << "wayland" << true;
    QTest::newRow("qt6ct asked for") << "GNOME"
                                     << "qt6ct"
                                     << "xcb" << false;
    QTest::newRow("KDE") << "KDE"
                         << ""
                         << "xcb" << false;
    QTest::newRow("Cinnamon") << "X-Cinnamon"
                              << ""
                              << "xcb" << false;
    QTest::newRow("no desktop") << ""
                                << ""
                                << "wayland" << false;
    QTest::newRow("a name containing GNOME") << "GNOME-Classic"
                                             << ""
                                             << "xcb" << false;
    QTest::newRow("offscreen") << "GNOME"
                               << ""
                               << "offscreen" << false;
  }
  void Follows() {
    QFETCH(QString, desktop);
    QFETCH(QString, theme);
    QFETCH(QString, platform);
    QFETCH(bool, follows);
    QCOMPARE(FollowsGnome(desktop, theme, platform), follows);
  }

  // XSETTINGS' font is followed on the X11 desktops whose Qt programs get
  // GTK's theme and whose settings daemons serve the font; GNOME's too,
  // where its own settings cannot be read.
  void FollowsXSettings_data() {
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("follows");
    for (const char* desktop : {"XFCE", "MATE", "X-Cinnamon", "LXDE", "GNOME", "ubuntu:GNOME"}) {
      QTest::addRow("%s", desktop) << desktop << ""
                                   << "xcb" << true;
    }
    QTest::newRow("any case") << "xfce"
                              << ""
                              << "xcb" << true;
    QTest::newRow("the GTK theme asked for") << "XFCE"
                                             << "gtk3"
                                             << "xcb" << true;
    QTest::newRow("qt6ct asked for") << "XFCE"
                                     << "qt6ct"
                                     << "xcb" << false;
    QTest::newRow("KDE, whose Qt programs take KDE's font") << "KDE"
                                                            << ""
                                                            << "xcb" << false;
    QTest::newRow("no desktop") << ""
                                << ""
                                << "xcb" << false;
    QTest::newRow("a name containing XFCE") << "XFCE4"
                                            << ""
                                            << "xcb" << false;
    QTest::newRow("Wayland, which has no XSETTINGS") << "XFCE"
                                                     << ""
                                                     << "wayland" << false;
  }
  void FollowsXSettings() {
    QFETCH(QString, desktop);
    QFETCH(QString, theme);
    QFETCH(QString, platform);
    QFETCH(bool, follows);
    QCOMPARE(::FollowsXSettings(desktop, theme, platform), follows);
  }

  // The font name among a daemon's other settings, in either byte order;
  // none where the block has no string of that name, or breaks off, claims
  // more than it holds or holds what XSETTINGS has no word for, before the
  // name is found.
  void XSettingsFontName_data() {
    QTest::addColumn<std::vector<std::uint8_t>>("block");
    QTest::addColumn<QString>("name");  // empty for none
    const auto others = [](bool bigEndian) {
      SettingsBlock block(bigEndian);
      block.Integer("Xft/DPI", 98304).Colour("Gtk/Color").String("Net/ThemeName", "Adwaita");
      return block;
    };
    QTest::newRow("little-endian")
        << others(false).String("Gtk/FontName", "DejaVu Sans 16").Bytes() << "DejaVu Sans 16";
    QTest::newRow("big-endian") << others(true).String("Gtk/FontName", "DejaVu Sans 16").Bytes()
                                << "DejaVu Sans 16";
    QTest::newRow("first of one") << SettingsBlock(false).String("Gtk/FontName", "Sans 9").Bytes()
                                  << "Sans 9";
    QTest::newRow("an empty name") << SettingsBlock(false).String("Gtk/FontName", "").Bytes() << "";
    QTest::newRow("absent") << others(false).Bytes() << QString();
    QTest::newRow("as a number") << others(false).Integer("Gtk/FontName", 16).Bytes() << QString();
    QTest::newRow("a name that only begins so")
        << others(false).String("Gtk/FontNameX", "Sans 9").Bytes() << QString();
    QTest::newRow("no block") << std::vector<std::uint8_t>{} << QString();
    QTest::newRow("byte order 2")
        << SettingsBlock(false).String("Gtk/FontName", "Sans 9").ByteOrder(2).Bytes() << QString();
    QTest::newRow("its value cut short")
        << SettingsBlock(false).String("Gtk/FontName", "DejaVu Sans 16").Cut(4).Bytes()
        << QString();
    QTest::newRow("a value of 4 GB claimed")
        << SettingsBlock(false).StringClaiming("Gtk/FontName", 0xffffffffu).Bytes() << QString();
    QTest::newRow("a type of none before it")
        << SettingsBlock(false).Unknown("Gtk/Other").String("Gtk/FontName", "Sans 9").Bytes()
        << QString();
    QTest::newRow("more settings counted than held")
        << SettingsBlock(false).String("Net/ThemeName", "Adwaita").Count(1000).Bytes() << QString();
    QTest::newRow("fewer settings counted than held") << SettingsBlock(false)
                                                             .String("Net/ThemeName", "Adwaita")
                                                             .String("Gtk/FontName", "Sans 9")
                                                             .Count(1)
                                                             .Bytes()
                                                      << QString();
  }
  void XSettingsFontName() {
    QFETCH(std::vector<std::uint8_t>, block);
    QFETCH(QString, name);
    const std::optional<std::string> read = XSettingsString(block, "Gtk/FontName");
    QCOMPARE(read.has_value(), !name.isNull());
    if (read) QCOMPARE(QString::fromStdString(*read), name);
  }

  // An interface schema whose font-name is not a string or whose
  // text-scaling-factor is not a double is not followed, as one without
  // those keys, and GLib says nothing: read as GNOME's types, each key gave
  // a GLib-CRITICAL (a failure under G_DEBUG=fatal-criticals). The settings
  // are GSettings' defaults, from a schema compiled for each case.
  void KeysOfOtherTypes_data() {
    QTest::addColumn<QString>("fontName");  // type, then default, as GVariant writes them
    QTest::addColumn<QString>("textScalingFactor");
    QTest::addColumn<double>("points");  // the application font's after, 0 for as it was
    QTest::newRow("GNOME's types") << "s 'DejaVu Sans 23'"
                                   << "d 1.0" << 23.0;
    QTest::newRow("font-name an integer") << "i 23"
                                          << "d 1.0" << 0.0;
    QTest::newRow("font-name a list of strings") << "as ['DejaVu Sans 23']"
                                                 << "d 1.0" << 0.0;
    QTest::newRow("text-scaling-factor a string") << "s 'DejaVu Sans 23'"
                                                  << "s '1.25'" << 0.0;
    QTest::newRow("text-scaling-factor an integer") << "s 'DejaVu Sans 23'"
                                                    << "i 1" << 0.0;
    QTest::newRow("both of other types") << "i 23"
                                         << "s '1.25'" << 0.0;
  }
  void KeysOfOtherTypes() {
    QFETCH(QString, fontName);
    QFETCH(QString, textScalingFactor);
    QFETCH(double, points);
    // GSettings' defaults alone, before GIO is first loaded.
    qputenv("GSETTINGS_BACKEND", "memory");
    QStringList* const glibMessages = GLibMessages::Record();
    QVERIFY2(glibMessages != nullptr, "GLib's g_log_set_default_handler is not loaded");
    glibMessages->clear();
    QTemporaryDir schemas;
    QVERIFY(schemas.isValid());
    const auto key = [](const char* name, const QString& typed) {
      const qsizetype space = typed.indexOf(QLatin1Char(' '));
      return QStringLiteral("<key name=\"%1\" type=\"%2\"><default>%3</default></key>")
          .arg(QLatin1String(name), typed.left(space), typed.mid(space + 1).toHtmlEscaped());
    };
    QFile xml(schemas.filePath(QStringLiteral("org.gnome.desktop.interface.gschema.xml")));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    xml.write(QStringLiteral("<schemalist><schema id=\"org.gnome.desktop.interface\" "
                             "path=\"/org/gnome/desktop/interface/\">%1%2</schema></schemalist>")
                  .arg(key("font-name", fontName), key("text-scaling-factor", textScalingFactor))
                  .toUtf8());
    xml.close();
    QProcess compile;
    compile.start(QStringLiteral("glib-compile-schemas"), {schemas.path()});
    QVERIFY(compile.waitForFinished());
    QVERIFY2(compile.exitStatus() == QProcess::NormalExit && compile.exitCode() == 0,
             compile.readAllStandardError().constData());

    const QFont before = QApplication::font();
    const std::unique_ptr<GnomeFontFollower> follower = GnomeFontFollower::Follow(schemas.path());
    const QFont after = QApplication::font();
    QApplication::setFont(before);
    QVERIFY2(glibMessages->isEmpty(), qPrintable(glibMessages->join(QStringLiteral("; "))));
    QCOMPARE(follower != nullptr, points > 0);
    if (points > 0) {
      QCOMPARE(after.families(), QStringList{QStringLiteral("DejaVu Sans")});
      QCOMPARE(after.pointSizeF(), points);
    } else {
      QCOMPARE(after, before);
    }
  }
};

}  // namespace

QTEST_MAIN(TestGnomeFont)
#include "tst_gnome_font.moc"
