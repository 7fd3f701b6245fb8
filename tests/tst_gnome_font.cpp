// GNOME's interface font as the program sets it: the font a GNOME font name
// and text scaling factor give on X11 and on Wayland, and the sessions in
// which the program follows GNOME's settings at all.

#include <QFont>
#include <QTest>
#include <cmath>
#include <limits>

#include "gnome_font.h"

namespace {

// Drives two functions with tables of inputs: GnomeInterfaceFont, which turns a font name, a
// scaling factor and a platform name into an optional QFont, and FollowsGnome, which turns a
// desktop, a theme and a platform name into a yes or no. Each test slot has a partner ending in
// _data; Qt Test runs that one first to fill the table, then calls the test once for each row. The
// slots share no state, so a test or a single row can run alone and in any order.
class TestGnomeFont : public QObject {
  Q_OBJECT

 private slots:
  // The family list, the style words and the size of a name as Pango reads
  // it, the size multiplied by the scaling factor on Wayland alone (X11's
  // Xft.dpi already carries it there); pixelSize and pointSize -1 where the
  // size is in the other unit.
  void Font_data() {
    // A column's type must match both the values streamed into it and the QFETCH that reads it,
    // since Qt Test checks this only at run time. Plain string literals are stored as QString.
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
    // Held as int because the columns are int; a QFont enum streamed as it is would have a type of
    // its own and not fit. The rows below cast with int() for the same reason.
    const int normal = QFont::Normal;
    const int upright = QFont::StyleNormal;
    const int anyStretch = QFont::AnyStretch;
    QTest::newRow("X11, normal size") << "DejaVu Sans 16" << 1.0 << "xcb" << dejaVu << 16.0 << -1
                                      << normal << upright << anyStretch;
    // Same name and factor as the Wayland row below, but the size stays 11: multiplying here would
    // count the factor twice.
    QTest::newRow("X11, Large Text in the dpi") << "DejaVu Sans 11" << 1.25 << "xcb" << dejaVu
                                                << 11.0 << -1 << normal << upright << anyStretch;
    QTest::newRow("Wayland, normal size") << "DejaVu Sans 16" << 1.0 << "wayland" << dejaVu << 16.0
                                          << -1 << normal << upright << anyStretch;
    // 11 x 1.25 = 13.75, so the scaled size must not be rounded to whole points.
    QTest::newRow("Wayland, Large Text in the font")
        << "DejaVu Sans 11" << 1.25 << "wayland" << dejaVu << 13.75 << -1 << normal << upright
        << anyStretch;
    // The platform name is not exactly "wayland" but must still scale: 11 x 0.8 = 8.8.
    QTest::newRow("Wayland with EGL, smaller text")
        << "Cantarell 11" << 0.8 << "wayland-egl" << QStringList{QStringLiteral("Cantarell")} << 8.8
        << -1 << normal << upright << anyStretch;
    // Multiplying by 0 would give a font of no size, so the factor is passed over and 11 stays.
    QTest::newRow("Wayland, no factor") << "DejaVu Sans 11" << 0.0 << "wayland" << dejaVu << 11.0
                                        << -1 << normal << upright << anyStretch;
    // NaN compares false with all numbers, so a test like "factor <= 0" alone would let it through
    // into the size.
    QTest::newRow("Wayland, factor not a number")
        << "DejaVu Sans 11" << std::numeric_limits<double>::quiet_NaN() << "wayland" << dejaVu
        << 11.0 << -1 << normal << upright << anyStretch;
    QTest::newRow("fraction of a point")
        << "Adwaita Sans 11.5" << 1.0 << "xcb" << QStringList{QStringLiteral("Adwaita Sans")}
        << 11.5 << -1 << normal << upright << anyStretch;
    QTest::newRow("pixels, X11") << "DejaVu Sans 16px" << 1.25 << "xcb" << dejaVu << -1.0 << 16
                                 << normal << upright << anyStretch;
    // 16 x 1.25 = 20. The factor applies to pixels as to points, and the result stays in pixels.
    QTest::newRow("pixels, Wayland") << "DejaVu Sans 16px" << 1.25 << "wayland" << dejaVu << -1.0
                                     << 20 << normal << upright << anyStretch;
    QTest::newRow("bold") << "Noto Sans Bold 10" << 1.0 << "xcb" << noto << 10.0 << -1
                          << int(QFont::Bold) << upright << anyStretch;
    QTest::newRow("light") << "Ubuntu Light 11" << 1.0 << "xcb"
                           << QStringList{QStringLiteral("Ubuntu")} << 11.0 << -1
                           << int(QFont::Light) << upright << anyStretch;
    // Two style words in a row, each setting a field of its own, and neither may stay in the
    // family name.
    QTest::newRow("semi-bold italic")
        << "Noto Sans Semi-Bold Italic 10" << 1.0 << "xcb" << noto << 10.0 << -1
        << int(QFont::DemiBold) << int(QFont::StyleItalic) << anyStretch;
    QTest::newRow("words in any case, hyphens left out")
        << "Noto Sans semibold CONDENSED Oblique 10" << 1.0 << "xcb" << noto << 10.0 << -1
        << int(QFont::DemiBold) << int(QFont::StyleOblique) << int(QFont::Condensed);
    // Light and Bold both set the weight. The last one wins, yet both have to leave the family,
    // which is still just Noto Sans.
    QTest::newRow("the later word of a field")
        << "Noto Sans Light Bold 10" << 1.0 << "xcb" << noto << 10.0 << -1 << int(QFont::Bold)
        << upright << anyStretch;
    // Normal changes no field, but it is a style word all the same and must not end up in the
    // family.
    QTest::newRow("normal") << "Liberation Sans Normal 11" << 1.0 << "xcb"
                            << QStringList{QStringLiteral("Liberation Sans")} << 11.0 << -1
                            << normal << upright << anyStretch;
    // The comma before the size ends the list; it must not add an empty third family.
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
    // QVERIFY leaves the function on failure, so the lines below never dereference an empty
    // optional.
    QVERIFY(font.has_value());
    QCOMPARE(font->families(), families);
    // QCOMPARE on doubles allows a tiny relative difference, which sizes such as 8.8 need, having
    // no exact binary form.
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
    // The size can be read as a number here but is refused, as QFont accepts only sizes above
    // zero.
    QTest::newRow("size 0") << QStringLiteral("DejaVu Sans 0");
    QTest::newRow("negative size") << QStringLiteral("DejaVu Sans -11");
    // Bold is taken as a style word, which leaves nothing for the family.
    QTest::newRow("no family") << QStringLiteral("Bold 11");
    // Splitting at the commas leaves only blank names, which do not count as families.
    QTest::newRow("commas only") << QStringLiteral(", , 11");
    QTest::newRow("pixels without a number") << QStringLiteral("DejaVu Sans px");
  }
  void NoFont() {
    QFETCH(QString, name);
    // A factor of 1.0 is valid, so an empty result can come only from the name.
    QVERIFY(!GnomeInterfaceFont(name, 1.0, u"wayland").has_value());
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
    // The desktop is a colon-separated list, and GNOME may stand at a later place in it.
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME"
                                    << ""
                                    << "wayland" << true;
    QTest::newRow("GNOME Flashback") << "GNOME-Flashback:GNOME"
                                     << ""
                                     << "xcb" << true;
    QTest::newRow("any case") << "gnome"
                              << ""
                              << "xcb" << true;
    // Asking for the GTK theme by name agrees with following GNOME, while another theme, as in the
    // next row, turns it off.
    QTest::newRow("the GTK theme asked for") << "GNOME"
                                             << "gtk3"
                                             << "xcb" << true;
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
    // Entries are compared whole: this one merely starts with GNOME. The Flashback row above
    // passes through its second entry, not its first.
    QTest::newRow("a name containing GNOME") << "GNOME-Classic"
                                             << ""
                                             << "xcb" << false;
    // The desktop alone is not enough; the platform must be one of those served, too.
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
};

}  // namespace

// Creates the application object before the tests run, which QFont relies on.
QTEST_MAIN(TestGnomeFont)
#include "tst_gnome_font.moc"
