// Fairness of the game's real, clock-seeded shuffle: every card equally
// likely at every deck position, and the first five cards making each poker
// hand at its exact odds. Each test fails only beyond p < 1e-6, so that a
// fair shuffle fails about once in a million runs.

#include <QTest>

#include <array>
#include <cstdio>
#include <vector>

#include "card_positions.h"
#include "chi_square.h"
#include "hand_evaluation.h"
#include "table_state.h"

namespace {

constexpr double kFailBelow = 1e-6;

void Report(const char* what, double statistic, double freedom, double p) {
  std::printf("%s: chi-square %.1f with %.0f degrees of freedom, p = %.4g\n", what, statistic,
              freedom, p);
  std::fflush(stdout);
}

}  // namespace

class TestShuffleFairness : public QObject {
  Q_OBJECT

 private slots:
  void tailProbability_data();
  void tailProbability();
  void cardAgainstPosition();
  void firstHandCategories();
};

void TestShuffleFairness::tailProbability_data() {
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("freedom");
  QTest::addColumn<double>("p");
  // Reference values from the chi-square tables.
  QTest::newRow("df 1 at 3.841") << 3.841459 << 1.0 << 0.05;
  QTest::newRow("df 8 at 20.090") << 20.090235 << 8.0 << 0.01;
  QTest::newRow("df 9 at 16.919") << 16.918978 << 9.0 << 0.05;
  QTest::newRow("df 2 at 27.631") << 27.631021 << 2.0 << 1e-6;
  QTest::newRow("df 2601 at its mean") << 2601.0 << 2601.0 << 0.4963;
}

void TestShuffleFairness::tailProbability() {
  QFETCH(double, x);
  QFETCH(double, freedom);
  QFETCH(double, p);
  const double got = ChiSquareUpperTail(x, freedom);
  QVERIFY2(std::abs(got - p) < p * 2e-3, qPrintable(QString::number(got, 'g', 8)));
}

void TestShuffleFairness::cardAgainstPosition() {
  const CardPositionCounts counts = CountCardPositions(200'000);
  const double p = counts.P();
  Report("card x position over 200000 shuffles", counts.Statistic(), counts.kFreedom, p);
  QVERIFY2(p > kFailBelow, "card positions are not uniform");
}

void TestShuffleFairness::firstHandCategories() {
  constexpr int kShuffles = 1'000'000;
  // Royal flushes (4 in 2,598,960) are expected 1.5 times here: too few for
  // the chi-square approximation, so they share a cell with the other
  // straight flushes.
  const std::array<double, 9> handsOfEach{40,    624,    3744,    5108,   10200,
                                          54912, 123552, 1098240, 1302540};
  TableState table;
  std::vector<double> observed(handsOfEach.size(), 0.0);
  for (int n = 0; n < kShuffles; ++n) {
    table.Shuffle();
    const int category = static_cast<int>(EvaluateHand(table.Hand));
    observed[static_cast<std::size_t>(std::max(category, 1) - 1)] += 1;
  }
  std::vector<double> expected;
  for (double hands : handsOfEach) expected.push_back(kShuffles * hands / 2598960.0);
  const double statistic = ChiSquare(observed, expected);
  const double freedom = static_cast<double>(handsOfEach.size() - 1);
  const double p = ChiSquareUpperTail(statistic, freedom);
  Report("first-hand categories over 1000000 shuffles", statistic, freedom, p);
  const char* names[] = {"straight flush (royal included)",
                         "four of a kind",
                         "full house",
                         "flush",
                         "straight",
                         "three of a kind",
                         "two pair",
                         "one pair",
                         "no hand"};
  for (std::size_t i = 0; i < observed.size(); ++i) {
    std::printf("  %-32s %8.0f observed %10.1f expected\n", names[i], observed[i], expected[i]);
  }
  QVERIFY2(p > kFailBelow, "first-hand categories are off their odds");
}

QTEST_APPLESS_MAIN(TestShuffleFairness)
#include "tst_shuffle_fairness.moc"
