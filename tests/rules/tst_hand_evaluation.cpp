// The evaluation: the hands that matter one by one, then every five-card hand
// against an independent classifier.

#include <QTest>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

#include "hand_evaluation.h"
#include "reference_evaluator.h"
#include "shown_texts.h"
#include "test_cards.h"

// Tests EvaluateHand from three sides: small tables of written-out hands, a walk through all
// five-card hands, and cards whose value is no rank, which must throw. A slot whose name ends in
// _data fills a table, and QTest then runs the slot of the same name once per row, which fetches
// its columns by name. HandMessage's texts are compared with ResultMessage's for the same
// category. The slots share no state, so they can run alone or in any order. The macro here lets
// HandCategory be a column type in those tables.
Q_DECLARE_METATYPE(HandCategory)

class TestHandEvaluation : public QObject {
  Q_OBJECT

 private slots:
  void edgeHands_data();
  void edgeHands();
  void messages_data();
  void messages();
  void everyHandAgainstReference();
  void rejectsValuesOutsideTheRanks_data();
  void rejectsValuesOutsideTheRanks();
};

void TestHandEvaluation::edgeHands_data() {
  QTest::addColumn<QString>("hand");
  QTest::addColumn<HandCategory>("category");
  using C = HandCategory;
  QTest::newRow("royal flush") << "TS JS QS KS AS" << C::RoyalFlush;
  QTest::newRow("royal flush, ace first") << "AH KH TH QH JH" << C::RoyalFlush;
  // The ace counts low here: A-2-3-4-5 of one suit is a straight flush but not a royal one, which
  // needs the run from ten to ace.
  QTest::newRow("wheel straight flush") << "AC 2C 3C 4C 5C" << C::StraightFlush;
  QTest::newRow("wheel straight flush, ace last") << "3D 5D 2D 4D AD" << C::StraightFlush;
  QTest::newRow("king-high straight flush") << "9S TS JS QS KS" << C::StraightFlush;
  QTest::newRow("ace-high straight, mixed") << "TS JH QC KD AS" << C::Straight;
  QTest::newRow("wheel, ace in slot 0") << "AS 2H 3C 4D 5S" << C::Straight;
  QTest::newRow("wheel, ace in slot 3") << "5H 3C 2S AD 4S" << C::Straight;
  // The ace may end a run or begin one but not stand in the middle, so K-A-2-3-4 and Q-K-A-2-3 are
  // no straights, and J-Q-K-A-2 of one suit stays a plain flush.
  QTest::newRow("K-A-2-3-4 wraps, no straight") << "KS AH 2C 3D 4S" << C::NoHand;
  QTest::newRow("Q-K-A-2-3 wraps, no straight") << "QS KH AC 2D 3S" << C::NoHand;
  QTest::newRow("J-Q-K-A-2 suited is a flush") << "JH QH KH AH 2H" << C::Flush;
  QTest::newRow("ace pair breaks the wheel") << "AS AH 2C 3D 4S" << C::OnePair;
  // Five cards whose values cover 5 to 8 with the 8 twice: a run needs five different values, so
  // only the pair counts.
  QTest::newRow("repeated value breaks a run") << "5S 6H 7C 8D 8S" << C::OnePair;
  QTest::newRow("full house, low trips") << "3S 3H 3C 9D 9S" << C::FullHouse;
  QTest::newRow("full house, aces over kings") << "AS KH AC KD AD" << C::FullHouse;
  QTest::newRow("two pair") << "4S 4H JC JD AS" << C::TwoPair;
  QTest::newRow("one pair") << "6S 6H 2C 9D KS" << C::OnePair;
  QTest::newRow("four of a kind") << "7S 7H 7C 7D KS" << C::FourOfAKind;
  QTest::newRow("three of a kind") << "8S 8H 8C 2D KS" << C::ThreeOfAKind;
  // Four cards of one suit and a fifth of another, the odd one first, in the middle and last, so
  // that a flush test which leaves out one of these slots is caught. The values 2, 5, 8, J, K make
  // neither a run nor a pair.
  QTest::newRow("odd suit in slot 0") << "2D 5S 8S JS KS" << C::NoHand;
  QTest::newRow("odd suit in slot 2") << "2S 5S 8D JS KS" << C::NoHand;
  QTest::newRow("odd suit in slot 4") << "2S 5S 8S JS KD" << C::NoHand;
  QTest::newRow("no hand") << "2S 4H 6C 8D TS" << C::NoHand;
}

void TestHandEvaluation::edgeHands() {
  QFETCH(QString, hand);
  QFETCH(HandCategory, category);
  QCOMPARE(EvaluateHand(HandFromText(hand.toStdString())), category);
}

void TestHandEvaluation::messages_data() {
  QTest::addColumn<HandCategory>("category");
  using C = HandCategory;
  QTest::newRow("royal flush") << C::RoyalFlush;
  QTest::newRow("straight flush") << C::StraightFlush;
  QTest::newRow("four of a kind") << C::FourOfAKind;
  QTest::newRow("full house") << C::FullHouse;
  QTest::newRow("flush") << C::Flush;
  QTest::newRow("straight") << C::Straight;
  QTest::newRow("three of a kind") << C::ThreeOfAKind;
  QTest::newRow("two pair") << C::TwoPair;
  QTest::newRow("one pair") << C::OnePair;
  QTest::newRow("no hand") << C::NoHand;
}

void TestHandEvaluation::messages() {
  QFETCH(HandCategory, category);
  QCOMPARE(QString::fromUtf8(HandMessage(category)), ResultMessage(category));
}

void TestHandEvaluation::everyHandAgainstReference() {
  std::array<Card, 52> cards;
  for (std::size_t i = 0; i < 52; ++i) {
    cards[i] = CardInOrder(static_cast<int>(i));
  }
  // Each hand is also evaluated in one of the 120 slot orders, cycling
  // through them, so that every order is tried on over 20,000 hands.
  std::vector<std::array<int, 5>> orders;
  std::array<int, 5> order{0, 1, 2, 3, 4};
  // The array starts sorted, so next_permutation steps through all 120 orders before it returns
  // false; do-while keeps the starting order too.
  do orders.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));

  std::map<HandCategory, long> counts;
  long hands = 0;
  // Each index starts one above the last, so every set of five cards comes up exactly once, in
  // rising order.
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d)
          for (int e = d + 1; e < 52; ++e) {
            const std::array<int, 5> picks{a, b, c, d, e};
            // The number of hands done so far picks the order: hand 0 uses order 0, hand 121 uses
            // order 1. As 2,598,960 / 120 = 21,658, each order gets that many hands.
            const auto& slotOrder = orders[static_cast<std::size_t>(hands % 120)];
            HandCards hand;
            HandCards permuted;
            for (std::size_t k = 0; k < 5; ++k) {
              hand[k] = cards[static_cast<std::size_t>(picks[k])];
              permuted[k] =
                  cards[static_cast<std::size_t>(picks[static_cast<std::size_t>(slotOrder[k])])];
            }
            const HandCategory category = EvaluateHand(hand);
            // The reference judges only the hand in rising order; the permuted one must match the
            // category already found. QFAIL returns from the slot, so the first disagreement ends
            // the walk.
            if (category != ReferenceCategory(hand) || EvaluateHand(permuted) != category) {
              QFAIL(qPrintable(QStringLiteral("disagreement on hand %1 %2 %3 %4 %5")
                                   .arg(a)
                                   .arg(b)
                                   .arg(c)
                                   .arg(d)
                                   .arg(e)));
            }
            ++counts[category];
            ++hands;
          }

  using C = HandCategory;
  // 52 choose 5. The ten counts below add up to this number, so a hand put in the wrong category
  // shows in two of them.
  QCOMPARE(hands, 2598960L);
  QCOMPARE(counts[C::RoyalFlush], 4L);
  QCOMPARE(counts[C::StraightFlush], 36L);
  QCOMPARE(counts[C::FourOfAKind], 624L);
  QCOMPARE(counts[C::FullHouse], 3744L);
  // 4 suits x 1287 sets of five ranks = 5148, less the 40 straight and royal flushes, which count
  // in their own categories. Likewise 10 runs x 1024 suit choices - 40 = 10200 straights.
  QCOMPARE(counts[C::Flush], 5108L);
  QCOMPARE(counts[C::Straight], 10200L);
  QCOMPARE(counts[C::ThreeOfAKind], 54912L);
  QCOMPARE(counts[C::TwoPair], 123552L);
  QCOMPARE(counts[C::OnePair], 1098240L);
  QCOMPARE(counts[C::NoHand], 1302540L);
}

void TestHandEvaluation::rejectsValuesOutsideTheRanks_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<int>("value");
  QTest::newRow("empty card in slot 0") << 0 << 0;
  QTest::newRow("one below the 2 in slot 2") << 2 << 1;
  QTest::newRow("one above the ace in slot 4") << 4 << 15;
  QTest::newRow("far above, in slot 3") << 3 << 32767;
  QTest::newRow("negative, in slot 1") << 1 << -32768;
}

void TestHandEvaluation::rejectsValuesOutsideTheRanks() {
  QFETCH(int, slot);
  QFETCH(int, value);
  // A valid hand to begin with, so the one value replaced below is the only cause for the
  // exception.
  HandCards hand = HandFromText("2S 5H 8C JD KS");
  // The column is an int but the card holds 16 bits, so rows must stay within -32768..32767; the
  // last two rows sit at those limits.
  hand[slot].Value = static_cast<std::int16_t>(value);
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, EvaluateHand(hand));
}

QTEST_APPLESS_MAIN(TestHandEvaluation)
#include "tst_hand_evaluation.moc"
