// A system without any font (run under a font set with no folder, or a
// platform that has no font database): the suit face falls back to its own
// outlines without touching a face that is not there, and the window refuses
// to be made, saying why, rather than show a table of empty boxes.

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "form1.h"
#include "seeded_random.h"

class TestNoFonts : public QObject {
  Q_OBJECT

 private slots:
  void noFontInEffect();
  void suitSignsAsOutlines_data();
  void suitSignsAsOutlines();
  void windowRefused();
};

void TestNoFonts::noFontInEffect() {
  QVERIFY2(QFontInfo(QApplication::font()).family().isEmpty(),
           qPrintable(QFontInfo(QApplication::font()).family()));
}

void TestNoFonts::suitSignsAsOutlines_data() {
  QTest::addColumn<QString>("family");
  QTest::newRow("Symbol") << QStringLiteral("Symbol");
  QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
}

void TestNoFonts::suitSignsAsOutlines() {
  QFETCH(QString, family);
  QCOMPARE(SuitFace::Named(family).SignSource(), SuitFace::Source::Outlines);
  QCOMPARE(SuitFace::Named(family).Sized(48, 49).SignSource(), SuitFace::Source::Outlines);
}

void TestNoFonts::windowRefused() {
  SeededRandom random(1);
  try {
    Form1 form(random, SuitFace::Named());
    QFAIL("the window was made");
  } catch (const UnusableDesktop& refusal) {
    QCOMPARE(QString::fromStdString(refusal.what()),
             QStringLiteral(
                 "no font to draw text in: the \"%1\" platform finds none (FONTCONFIG_FILE=%2)")
                 .arg(QGuiApplication::platformName(), qEnvironmentVariable("FONTCONFIG_FILE")));
  }
}

QTEST_MAIN(TestNoFonts)
#include "tst_no_fonts.moc"
