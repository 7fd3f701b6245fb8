// The hidden feature on its own, without any window: the suit sequence, and
// a colour run through a scripted colour dialog, message box and redraw.

#include <QTest>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "easter_egg.h"
#include "shown_texts.h"
#include "table_state.h"

namespace {

// Everything a run did, in order, as lines of text.
using Journal = std::vector<std::string>;

std::string Hex(std::uint32_t color) {
  return QString::number(color, 16).rightJustified(6, '0').toStdString();
}

// A colour dialog that writes down how it was opened and answers with the
// next scripted colour value, or cancels (Color left alone) on nullopt or an
// empty script.
class ScriptedDialog : public CommonDialog {
 public:
  ScriptedDialog(Journal& journal, std::deque<std::optional<std::uint32_t>> picks)
      : CommonDialog(nullptr), journal_(journal), picks_(std::move(picks)) {}

  void ShowColor() override {
    journal_.push_back("chooser flags " + std::to_string(Flags) + " at " + Hex(Color));
    if (picks_.empty()) return;
    const std::optional<std::uint32_t> pick = picks_.front();
    picks_.pop_front();
    if (pick) Color = *pick;
  }

 private:
  Journal& journal_;
  std::deque<std::optional<std::uint32_t>> picks_;
};

// A colour run on a freshly filled table, with the given picks.
struct Run {
  explicit Run(std::deque<std::optional<std::uint32_t>> picks) : dialog(journal, std::move(picks)) {
    state.FillTables();
  }

  void Go() {
    ChooseSuitColors(state, {dialog,
                             [this](const QString& prompt, const QString& title) {
                               journal.push_back("box '" + prompt.toStdString() + "' '" +
                                                 title.toStdString() + "'");
                             },
                             [this] {
                               std::string line = "deal";
                               for (int s = 1; s <= 4; ++s) line += " " + Hex(state.SuitColors[s]);
                               journal.push_back(line);
                             }});
  }

  TableState state;
  Journal journal;
  ScriptedDialog dialog;
};

QStringList Lines(const Journal& journal) {
  QStringList lines;
  for (const std::string& line : journal) lines << QString::fromStdString(line);
  return lines;
}

// The journal's line for the message box before a Suit's chooser.
QString BoxLine(int suit) {
  return QStringLiteral("box '%1' '%2'").arg(EggMessage(suit), kEggTitle);
}

}  // namespace

class TestSuitSequence : public QObject {
  Q_OBJECT

 private slots:
  void sequence_data();
  void sequence();
  void runOrder();
  void cancelTakesTheBaseColourWhateverCameBefore();
  void runStartsTheSequenceAfresh();
};

void TestSuitSequence::sequence_data() {
  QTest::addColumn<QString>("suits");      // the clicked cards' suits, 1 spade .. 4 diamond
  QTest::addColumn<QString>("steps");      // EggStep after each click
  QTest::addColumn<QString>("completes");  // '*' where the click completes the sequence

  QTest::newRow("in order") << QStringLiteral("1234") << QStringLiteral("1230")
                            << QStringLiteral("...*");
  QTest::newRow("others in between are ignored")
      << QStringLiteral("1142324") << QStringLiteral("1112330") << QStringLiteral("......*");
  QTest::newRow("no spade, no start")
      << QStringLiteral("234432") << QStringLiteral("000000") << QStringLiteral("......");
  QTest::newRow("one step per click")
      << QStringLiteral("1111") << QStringLiteral("1111") << QStringLiteral("....");
  QTest::newRow("twice over") << QStringLiteral("12341234") << QStringLiteral("12301230")
                              << QStringLiteral("...*...*");
  QTest::newRow("after a run it needs a spade again")
      << QStringLiteral("12342341") << QStringLiteral("12300001") << QStringLiteral("...*....");
}

void TestSuitSequence::sequence() {
  QFETCH(QString, suits);
  QFETCH(QString, steps);
  QFETCH(QString, completes);

  std::int16_t EggStep = 0;
  for (int i = 0; i < suits.size(); ++i) {
    const bool done =
        AdvanceSuitSequence(EggStep, static_cast<std::int16_t>(suits[i].digitValue()));
    QCOMPARE(EggStep, static_cast<std::int16_t>(steps[i].digitValue()));
    QCOMPARE(done, completes[i] == '*');
  }
}

void TestSuitSequence::runOrder() {
  Run run({0xff0000u, 0x00a000u, std::nullopt, 0x800080u});
  run.state.SuitColors[3] = 0x123456u;  // an earlier run's pick; the cancel below drops it
  run.Go();

  // Four boxes and four choosers strictly alternating; each chooser opens at
  // the suit's base colour with Flags 1; each pick is shown at once.
  const QStringList expected{
      BoxLine(1), "chooser flags 1 at 000000", "deal ff0000 0000ff 123456 0000ff",
      BoxLine(2), "chooser flags 1 at 0000ff", "deal ff0000 00a000 123456 0000ff",
      BoxLine(3), "chooser flags 1 at 000000", "deal ff0000 00a000 000000 0000ff",
      BoxLine(4), "chooser flags 1 at 0000ff", "deal ff0000 00a000 000000 800080",
  };
  QCOMPARE(Lines(run.journal), expected);
}

void TestSuitSequence::cancelTakesTheBaseColourWhateverCameBefore() {
  Run run({});
  for (int s = 1; s <= 4; ++s) run.state.SuitColors[s] = 0xabcdefu;
  run.Go();
  QCOMPARE(run.state.SuitColors[1], 0u);
  QCOMPARE(run.state.SuitColors[2], 255u);
  QCOMPARE(run.state.SuitColors[3], 0u);
  QCOMPARE(run.state.SuitColors[4], 255u);
  QCOMPARE(run.dialog.Color, 255u);
}

void TestSuitSequence::runStartsTheSequenceAfresh() {
  Run run({});
  run.state.EggStep = 2;
  run.dialog.Flags = 0;
  run.Go();
  QCOMPARE(run.state.EggStep, std::int16_t{0});
  QCOMPARE(run.dialog.Flags, CommonDialog::kRgbInit);
}

QTEST_GUILESS_MAIN(TestSuitSequence)
#include "tst_suit_sequence.moc"
