// The game's lasting state: the tables, the shuffle and the trade-in.

#include <QTest>

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "scripted_random.h"
#include "shown_texts.h"
#include "table_state.h"
#include "test_cards.h"

namespace {

// Value that makes the shuffle draw deck position p.
float DrawFor(int p) {
  return (static_cast<float>(p) - 0.5f) / 52.0f;
}

void VerifyPermutation(const DeckCards& deck) {
  std::set<std::pair<int, int>> seen;
  for (const Card& card : deck) {
    QVERIFY(card.Value >= 2 && card.Value <= 14);
    QVERIFY(card.Suit >= 1 && card.Suit <= 4);
    seen.insert({card.Value, card.Suit});
  }
  QCOMPARE(seen.size(), std::size_t{52});
}

void VerifyFirstHand(const TableState& state) {
  for (int k = 0; k <= 4; ++k) QCOMPARE(state.Hand[k], state.Deck[k + 1]);
}

}  // namespace

class TestTableState : public QObject {
  Q_OBJECT

 private slots:
  void startsAsAnEmptyWindow();
  void fillTables();
  void fillTablesLeavesCardsAndEggStepAlone();
  void shuffleMakesAPermutation();
  void shuffleRedrawsTakenPositionsWithOneReseedPerDraw();
  void shuffleCompletesWhenTheClockNeverMoves();
  void shuffleFaultsOnAGeneratorThatReachesOne();
  void tradeIn_data();
  void tradeIn();
};

void TestTableState::startsAsAnEmptyWindow() {
  const TableState state;
  for (const Card& card : state.Deck) QCOMPARE(card, Card{});
  for (const Card& card : state.Hand) QCOMPARE(card, Card{});
  for (const auto& name : state.ValueNames) QVERIFY(name.empty());
  for (const auto& symbol : state.SuitSymbols) QVERIFY(symbol.empty());
  for (auto color : state.SuitColors) QCOMPARE(color, 0u);
  QCOMPARE(state.ColorBlack, 0u);
  QCOMPARE(state.ColorRed, 0u);
  QCOMPARE(state.EggStep, std::int16_t{0});
}

void TestTableState::fillTables() {
  TableState state;
  state.FillTables();

  QCOMPARE(state.ColorBlack, 0u);
  QCOMPARE(state.ColorRed, 255u);
  const std::array<std::uint32_t, 4> colors{0, 255, 0, 255};
  for (int s = 1; s <= 4; ++s) {
    QCOMPARE(state.SuitColors[s], colors[s - 1]);
    QCOMPARE(state.SuitSymbols[s], SuitCode(s));
  }
  for (int v = 2; v <= 14; ++v) QCOMPARE(state.ValueNames[v], RankCaption(v));
}

void TestTableState::fillTablesLeavesCardsAndEggStepAlone() {
  TableState state;
  state.Shuffle();
  state.EggStep = 3;
  const DeckCards deck = state.Deck;
  const HandCards hand = state.Hand;

  state.FillTables();

  QCOMPARE(state.Deck, deck);
  QCOMPARE(state.Hand, hand);
  QCOMPARE(state.EggStep, std::int16_t{3});
}

void TestTableState::shuffleMakesAPermutation() {
  TableState state;
  std::set<std::vector<int>> firstHands;
  for (int round = 0; round < 200; ++round) {
    state.Shuffle();
    VerifyPermutation(state.Deck);
    VerifyFirstHand(state);
    std::vector<int> hand;
    for (const Card& card : state.Hand) hand.push_back(card.Value * 10 + card.Suit);
    firstHands.insert(hand);
  }
  // Two hundred shuffles in quick succession must not repeat one another.
  QVERIFY(firstHands.size() > 190);
}

void TestTableState::shuffleRedrawsTakenPositionsWithOneReseedPerDraw() {
  // The first card lands on position 1. Every later card is first offered
  // position 1 again, which is taken, and then the next free position, so
  // card n (0-based) takes position n + 1 after one redraw.
  std::vector<float> script{DrawFor(1)};
  for (int n = 1; n < 52; ++n) {
    script.push_back(DrawFor(1));
    script.push_back(DrawFor(n + 1));
  }
  ScriptedRandom random(script);
  TableState state(random);

  state.Shuffle();

  std::string expectedCalls;
  for (std::size_t i = 0; i < script.size(); ++i) expectedCalls += "RN";
  QCOMPARE(random.calls, expectedCalls);

  // Cards are placed 2S, 2H, 2C, 2D, 3S, ..., so position p holds card p - 1
  // of that order.
  for (int p = 1; p <= 52; ++p) {
    const int n = p - 1;
    QCOMPARE(state.Deck[p], CardInOrder(n));
  }
  VerifyFirstHand(state);
}

void TestTableState::shuffleCompletesWhenTheClockNeverMoves() {
  ClockRandomSource random([]() -> std::uint64_t { return 42; });
  TableState state(random);
  for (int round = 0; round < 100; ++round) {
    state.Shuffle();
    VerifyPermutation(state.Deck);
  }
}

void TestTableState::shuffleFaultsOnAGeneratorThatReachesOne() {
  // A generator that breaks its promise to stay below 1 draws position 53;
  // the deck's index check must report it rather than write past the end.
  ScriptedRandom random({1.0f});
  TableState state(random);
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, state.Shuffle());
}

void TestTableState::tradeIn_data() {
  QTest::addColumn<QString>("keep");          // one letter per slot: K kept, x traded
  QTest::addColumn<QList<int>>("positions");  // deck position each slot ends with
  QTest::newRow("all kept") << "KKKKK" << QList<int>{1, 2, 3, 4, 5};
  QTest::newRow("none kept") << "xxxxx" << QList<int>{6, 7, 8, 9, 10};
  QTest::newRow("only slot 4 traded") << "KKKKx" << QList<int>{1, 2, 3, 4, 10};
  QTest::newRow("only slot 0 traded") << "xKKKK" << QList<int>{6, 2, 3, 4, 5};
  QTest::newRow("slots 1 and 3 traded") << "KxKxK" << QList<int>{1, 7, 3, 9, 5};
  QTest::newRow("slots 0, 2, 4 traded") << "xKxKx" << QList<int>{6, 2, 8, 4, 10};
}

void TestTableState::tradeIn() {
  QFETCH(QString, keep);
  QFETCH(QList<int>, positions);
  std::array<bool, 5> flags{};
  for (int k = 0; k < 5; ++k) flags[static_cast<std::size_t>(k)] = keep[k] == 'K';

  TableState state;
  for (int round = 0; round < 20; ++round) {
    state.Shuffle();
    const DeckCards deck = state.Deck;

    state.TradeIn(flags);

    QCOMPARE(state.Deck, deck);
    std::set<std::pair<int, int>> distinct;
    for (int k = 0; k <= 4; ++k) {
      QCOMPARE(state.Hand[k], deck[positions[k]]);
      distinct.insert({state.Hand[k].Value, state.Hand[k].Suit});
    }
    QCOMPARE(distinct.size(), std::size_t{5});
  }
}

QTEST_APPLESS_MAIN(TestTableState)
#include "tst_table_state.moc"
