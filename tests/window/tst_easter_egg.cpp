// The hidden suit sequence and the colour chooser it opens, driven by clicks
// on the real window with the real dialogs answered from the test.

#include <QCheckBox>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <vector>

#include "color_value.h"
#include "dialog_answerer.h"
#include "form1.h"
#include "rigged_table.h"
#include "shown_texts.h"
#include "test_cards.h"

namespace {

using Kind = DialogAnswerer::Opened::Kind;

// A completed run shows four message boxes, so the number of runs is the number of boxes divided
// by four. The division drops a remainder: three boxes from an interrupted run still count as 0.
int RunsIn(const DialogAnswerer& answerer) {
  return answerer.Count(Kind::Box) / 4;
}

// Plays one action code: a letter for the control and, for S, V and K, the column from 0 to 4.
// "S2" gives k = 2 and clicks the suit label of the third card; "D" and "T" have no digit, so k
// stays 0 and is not used. QFAIL returns from this function only, so after an unknown code the
// caller goes on with its next action.
void Click(Form1& form, const QString& action) {
  const int k = action.size() > 1 ? action.mid(1).toInt() : 0;
  switch (action[0].toLatin1()) {
    case 'S':
      QTest::mouseClick(form.lblSuit[k], Qt::LeftButton);
      break;
    case 'V':
      QTest::mouseClick(form.lblVal[k], Qt::LeftButton, {}, QPoint(4, 20));
      break;
    case 'K':
      QTest::mouseClick(form.cmdKeep[k], Qt::LeftButton, {}, QPoint(8, 12));
      break;
    case 'D':
      QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
      break;
    case 'T':
      QTest::mouseClick(form.cmdTrade, Qt::LeftButton);
      break;
    default:
      QFAIL(qPrintable("unknown action " + action));
  }
}

// The columns hold spade, heart, club, diamond and again spade, so clicking S0, S1, S2, S3 walks
// the whole sequence, and S4 is a second spade for trying a wrong suit.
const QString kHand = QStringLiteral("2S 3H 4C 5D 6S");

}  // namespace

// Each test builds its own RiggedTable, so neither EggStep nor picked colours carry over from one
// test or data row to the next.
class TestEasterEgg : public QObject {
  Q_OBJECT

 private slots:
  void sequence_data();
  void sequence();
  void suitClickIsAPressAndAReleaseInside_data();
  void suitClickIsAPressAndAReleaseInside();
  void runAlternatesBoxesAndChoosers();
  void cancelBringsBackTheBaseColours();
  void runDuringAGameClearsOnlyTheKeepBoxes();
  void pickedColoursSurviveDealAndTrade();
};

// The steps string needs one digit for each action, since sequence() reads steps[i] after
// actions[i]. The hands list needs the start-up hand plus one hand for each D.
void TestEasterEgg::sequence_data() {
  QTest::addColumn<QStringList>("hands");    // the start-up hand, then one per D
  QTest::addColumn<QStringList>("actions");  // S2: suit label 2, V: value label,
                                             // K: Keep box, D: deal, T: trade
  QTest::addColumn<QString>("steps");        // EggStep after each action
  QTest::addColumn<int>("runs");

  QTest::newRow("spade, heart, club, diamond")
      << QStringList{kHand} << QStringList{"S0", "S1", "S2", "S3"} << "1230" << 1;
  // S4 is a spade where a heart is due, so the step stays 1; S1 takes it to 2. S3 is a diamond
  // where a club is due, so it stays 2; S2 takes it to 3 and the last S3 completes the run.
  QTest::newRow("other suits in between are ignored")
      << QStringList{kHand} << QStringList{"S0", "S4", "S1", "S3", "S2", "S3"} << "112230" << 1;
  QTest::newRow("heart, club, diamond from the start change nothing")
      << QStringList{kHand} << QStringList{"S1", "S2", "S3"} << "000" << 0;
  // Each hand supplies one suit of the sequence: the 4S in column 2, then 7H, then 2C, each in
  // column 0, then KD in column 4. The digit after each D repeats the one before it, which shows
  // that dealing keeps the step.
  QTest::newRow("spread over new deals")
      << QStringList{"2S 3S 4S 5S 6S", "7H 8C 9C TC JC", "2C 3D 4D 5D 6D", "8D 9D TD JD KD"}
      << QStringList{"S2", "D", "S0", "D", "S0", "D", "S4"} << "1122330" << 1;
  QTest::newRow("values, Keep boxes and buttons never move it")
      << QStringList{kHand, kHand}
      << QStringList{"S0", "V1", "V2", "K1", "K3", "D", "V1", "T", "V3"} << "111111111" << 0;
  QTest::newRow("after a run the next step needs a spade")
      << QStringList{kHand} << QStringList{"S0", "S1", "S2", "S3", "S1", "S2", "S3", "S0"}
      << "12300001" << 1;
  // All five labels are spades, so the first click reaches step 1 and the other four find no heart
  // to go on with.
  QTest::newRow("a royal flush allows one step")
      << QStringList{"TS JS QS KS AS"} << QStringList{"S0", "S1", "S2", "S3", "S4"} << "11111" << 0;
}

void TestEasterEgg::sequence() {
  QFETCH(QStringList, hands);
  QFETCH(QStringList, actions);
  QFETCH(QString, steps);
  QFETCH(int, runs);
  RiggedTable table(hands);
  table.form->show();
  DialogAnswerer answerer(*table.form);

  // A run opens right on the click that completes the sequence (EggStep
  // back from 3 to 0), and on no other.
  int runsSoFar = 0;
  for (int i = 0; i < actions.size(); ++i) {
    Click(*table.form, actions[i]);
    QCOMPARE(table.form->EggStep, static_cast<std::int16_t>(steps[i].digitValue()));
    // Only a 0 that directly follows a 3 completes a run; a 0 after a 0 is an ignored click. In
    // "12300001" that is index 3 alone. The test on i keeps steps[i - 1] inside the string.
    if (i > 0 && steps[i - 1] == '3' && steps[i] == '0') ++runsSoFar;
    QCOMPARE(RunsIn(answerer), runsSoFar);
  }
  QCOMPARE(RunsIn(answerer), runs);
  // Four boxes and four choosers make eight dialogs a run, so this also catches a chooser that is
  // missing or extra, which RunsIn does not count.
  QCOMPARE(static_cast<int>(answerer.opened.size()), 8 * runs);
}

void TestEasterEgg::suitClickIsAPressAndAReleaseInside_data() {
  QTest::addColumn<QString>("gesture");  // p: left press, r: left release, R: right press and
                                         // release; inside the spade's label, or o: outside it
  QTest::addColumn<int>("step");         // EggStep afterwards
  QTest::newRow("press and release inside") << "pr" << 1;
  QTest::newRow("press alone") << "p" << 0;
  QTest::newRow("release alone") << "r" << 0;
  QTest::newRow("press inside, release outside") << "pro" << 0;
  QTest::newRow("right button") << "R" << 0;
}

// Plays the gesture letters as mouse events, press before release. The search for 'r' is
// case-sensitive, so "R" sends the right click alone. "pro" presses at the centre and releases at
// x = -20, left of the label.
void TestEasterEgg::suitClickIsAPressAndAReleaseInside() {
  QFETCH(QString, gesture);
  QFETCH(int, step);
  RiggedTable table({kHand});
  table.form->show();
  Label* spade = table.form->lblSuit[0];
  const QPoint inside = spade->rect().center();
  // The label holds the mouse from the press on, so a release outside it
  // still comes to it, at a point outside its rectangle.
  const QPoint release = gesture.endsWith('o') ? QPoint(-20, inside.y()) : inside;
  if (gesture.startsWith('p')) QTest::mousePress(spade, Qt::LeftButton, {}, inside);
  if (gesture.contains('r')) QTest::mouseRelease(spade, Qt::LeftButton, {}, release);
  if (gesture == "R") QTest::mouseClick(spade, Qt::RightButton, {}, inside);
  QCOMPARE(table.form->EggStep, static_cast<std::int16_t>(step));
}

// Dialogs are recorded in the order they open: for i from 0 to 3, the box is entry 2 * i and its
// chooser entry 2 * i + 1. Every pick differs from the colour its chooser starts at, so an ignored
// pick would show.
void TestEasterEgg::runAlternatesBoxesAndChoosers() {
  RiggedTable table({kHand});
  Form1& form = *table.form;
  form.show();
  const std::deque<std::optional<QColor>> picks{QColor(0, 0, 255), QColor(0, 160, 0),
                                                QColor(128, 0, 128), QColor(255, 128, 0)};
  DialogAnswerer answerer(form, picks);

  for (const char* suit : {"S0", "S1", "S2", "S3"}) Click(form, suit);

  const QList<QColor> starts{Qt::black, QColor(255, 0, 0), Qt::black, QColor(255, 0, 0)};
  QCOMPARE(answerer.opened.size(), std::size_t{8});
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& box = answerer.opened[2 * i];
    const auto& chooser = answerer.opened[2 * i + 1];
    QVERIFY(box.kind == Kind::Box);
    QCOMPARE(box.text, EggMessage(static_cast<int>(i) + 1));
    QCOMPARE(box.title, kEggTitle);
    QVERIFY(box.plain);
    QVERIFY(chooser.kind == Kind::Chooser);
    QCOMPARE(chooser.startColor, starts[static_cast<int>(i)]);
    QVERIFY(chooser.plain);
    // By the time a box opens, the suits picked before it are redrawn. The
    // hand 2S 3H 4C 5D 6S holds suit i + 1 in column i.
    for (std::size_t done = 0; done < i; ++done) {
      QCOMPARE(box.suitColorsShown[done], ValueFromColor(*picks[done]));
    }
  }

  for (int s = 1; s <= 4; ++s) {
    // SuitColors is indexed by suit number from 1, picks from 0, so suit 1 must hold picks[0].
    QCOMPARE(form.SuitColors[s], ValueFromColor(*picks[static_cast<std::size_t>(s - 1)]));
  }
  for (int k = 0; k <= 4; ++k) {
    const auto color = form.SuitColors[form.Hand[k].Suit];
    QCOMPARE(form.lblVal[k]->ForeColor(), color);
    QCOMPARE(form.lblSuit[k]->ForeColor(), color);
  }
  QCOMPARE(form.EggStep, std::int16_t{0});
}

// The first run replaces all four base colours, so that the second has something to undo. The
// block ends the first answerer's life before the second is made; without picks, the second
// cancels each chooser.
void TestEasterEgg::cancelBringsBackTheBaseColours() {
  RiggedTable table({kHand});
  Form1& form = *table.form;
  form.show();
  {
    DialogAnswerer answerer(
        form, {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9), QColor(10, 11, 12)});
    for (const char* suit : {"S0", "S1", "S2", "S3"}) Click(form, suit);
    QCOMPARE(RunsIn(answerer), 1);
  }
  QCOMPARE(form.SuitColors[1], ValueFromColor(QColor(1, 2, 3)));

  DialogAnswerer cancelling(form);
  for (const char* suit : {"S0", "S1", "S2", "S3"}) Click(form, suit);
  QCOMPARE(RunsIn(cancelling), 1);
  // Each chooser opened at the suit's base colour, not at the earlier pick.
  QCOMPARE(cancelling.opened[1].startColor, QColor(Qt::black));
  QCOMPARE(cancelling.opened[3].startColor, QColor(255, 0, 0));
  // The base colours as stored numbers: 0 is black and 255 is pure red, the same two colours the
  // choosers started at.
  QCOMPARE(form.SuitColors[1], 0u);
  QCOMPARE(form.SuitColors[2], 255u);
  QCOMPARE(form.SuitColors[3], 0u);
  QCOMPARE(form.SuitColors[4], 255u);
  for (int k = 0; k <= 4; ++k) {
    QCOMPARE(form.lblSuit[k]->ForeColor(), form.SuitColors[form.Hand[k].Suit]);
  }
}

// The deal brings the same five cards again, so the S codes still spell the sequence in the middle
// of a game.
void TestEasterEgg::runDuringAGameClearsOnlyTheKeepBoxes() {
  RiggedTable table({kHand, kHand});
  Form1& form = *table.form;
  form.show();
  Click(form, "D");
  Click(form, "K0");
  Click(form, "K4");
  QVERIFY(form.cmdKeep[0]->isChecked() && form.cmdKeep[4]->isChecked());
  // Hand and status are taken after the deal and the Keep clicks but before the run, so any
  // difference found later comes from the run itself.
  const HandCards hand = form.Hand;
  const QString status = form.lblStatus->text();

  DialogAnswerer answerer(form, {QColor(0, 0, 200)});
  for (const char* suit : {"S0", "S1", "S2", "S3"}) Click(form, suit);

  QCOMPARE(RunsIn(answerer), 1);
  QCOMPARE(form.Hand, hand);
  for (int k = 0; k <= 4; ++k) {
    QVERIFY(!form.cmdKeep[k]->isChecked());
    QCOMPARE(form.lblVal[k]->Caption(), RankCaption(hand[k].Value));
  }
  QCOMPARE(form.lblStatus->text(), status);
  QVERIFY(form.cmdTrade->isEnabled());
}

// The first chooser is cancelled and the second gets a pick, so spades keep their base colour
// while hearts change. The second hand is all hearts, so after the deal every column must show the
// picked colour.
void TestEasterEgg::pickedColoursSurviveDealAndTrade() {
  RiggedTable table({kHand, "9H TH JH QH KH"});
  Form1& form = *table.form;
  form.show();
  const QColor heartColor(0, 128, 255);
  {
    DialogAnswerer answerer(form, {std::nullopt, heartColor});
    for (const char* suit : {"S0", "S1", "S2", "S3"}) Click(form, suit);
  }
  Click(form, "D");
  for (int k = 0; k <= 4; ++k) {
    QCOMPARE(form.lblVal[k]->ForeColor(), ValueFromColor(heartColor));
    QCOMPARE(form.lblSuit[k]->ForeColor(), ValueFromColor(heartColor));
  }
  Click(form, "T");  // all five traded for deck positions 6..10
  for (int k = 0; k <= 4; ++k) {
    // The traded cards are not listed in this test, so the expected colour is looked up through
    // each card's own suit.
    QCOMPARE(form.lblSuit[k]->ForeColor(), form.SuitColors[form.Hand[k].Suit]);
  }
  QCOMPARE(form.SuitColors[2], ValueFromColor(heartColor));
  QCOMPARE(form.SuitColors[1], 0u);
}

QTEST_MAIN(TestEasterEgg)
#include "tst_easter_egg.moc"
