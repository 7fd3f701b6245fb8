// Model-based random play: random clicks and keys on the real window, and
// the same actions on a small reference model of the game. After every
// action the window must show exactly what the model says.
//
// MODEL_SEED picks the run (default 1) and MODEL_ACTIONS its length (default
// 5000); a failure prints the seed and the last actions, and the same seed
// replays the same run: the seed drives both the actions and the window's
// shuffles.

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <deque>
#include <optional>
#include <random>
#include <set>

#include "color_value.h"
#include "dialog_answerer.h"
#include "form1.h"
#include "hand_evaluation.h"
#include "reference_evaluator.h"
#include "seeded_random.h"
#include "shown_texts.h"

namespace {

// What a player can see and change, as the rules say it must be. It keeps
// no cards of its own: the deck is random, so the model takes it from the
// window once per deal and then predicts everything else.
struct GameModel {
  enum class State { Opening, Trading, Finished };
  State state = State::Opening;
  std::array<bool, 5> keep{};
  std::array<bool, 5> keptAtTrade{};
  std::int16_t eggStep = 0;
  std::array<std::uint32_t, 5> colors{0, 0, 255, 0, 255};  // by suit, 1..4
  DeckCards deck;

  // The card slot k must hold.
  Card Expected(int k) const {
    const bool traded = state == State::Finished && !keptAtTrade[static_cast<std::size_t>(k)];
    return deck[k + (traded ? 6 : 1)];
  }
  HandCards ExpectedHand() const {
    HandCards hand;
    for (int k = 0; k <= 4; ++k) hand[k] = Expected(k);
    return hand;
  }
  QString Status() const {
    switch (state) {
      case State::Opening:
        return kOpeningText;
      case State::Trading:
        return kTradingText;
      case State::Finished:
        break;
    }
    return ResultMessage(ReferenceCategory(ExpectedHand()));
  }

  void ToggleKeep(int k) {
    bool& box = keep[static_cast<std::size_t>(k)];
    box = !box;
  }
  void Deal(const DeckCards& newDeck) {
    deck = newDeck;
    state = State::Trading;
    keep.fill(false);
  }
  void Trade() {
    if (state != State::Trading) return;
    keptAtTrade = keep;
    state = State::Finished;
    keep.fill(false);
  }
  // Returns true when the click completes the sequence.
  bool SuitClick(std::int16_t suit) {
    if (suit != eggStep + 1) return false;
    if (eggStep < 3) {
      ++eggStep;
      return false;
    }
    eggStep = 0;
    return true;
  }
  void Run(const std::array<std::optional<QColor>, 4>& picks) {
    const std::array<std::uint32_t, 4> base{0, 255, 0, 255};
    for (std::size_t i = 0; i < 4; ++i) {
      colors[i + 1] = picks[i] ? ValueFromColor(*picks[i]) : base[i];
    }
    keep.fill(false);
  }
};

using Kind = DialogAnswerer::Opened::Kind;

int EnvInt(const char* name, int fallback) {
  const QByteArray value = qgetenv(name);
  return value.isEmpty() ? fallback : value.toInt();
}

}  // namespace

class TestModelPlay : public QObject {
  Q_OBJECT

 private slots:
  void randomPlay();

 private:
  void Act(int index);
  void ClickDeal(int k, QString& description);
  void ClickTrade(int k, QString& description);
  void ClickKeep(int k, QString& description);
  void ClickRank(int k, QString& description);
  void ClickSuit(int k, QString& description);
  void ClickFrame(int k, QString& description);
  void ClickStatus(int k, QString& description);
  void PressTab(int k, QString& description);
  void PressSpace(int k, QString& description);
  void PressMnemonic(Qt::Key key, QPushButton* button, bool clicks);
  void PressAltD(int k, QString& description);
  void PressAltT(int k, QString& description);
  void VerifyInvariants();

  std::mt19937 random_;
  std::unique_ptr<SeededRandom> deckRandom_;
  std::unique_ptr<Form1> form_;
  GameModel model_;
  std::unique_ptr<DialogAnswerer> answerer_;
  std::deque<QString> recent_;
  int runs_ = 0;
};

void TestModelPlay::randomPlay() {
  const int seed = EnvInt("MODEL_SEED", 1);
  const int actions = EnvInt("MODEL_ACTIONS", 5000);
  std::printf("model play: seed %d, %d actions\n", seed, actions);
  std::fflush(stdout);
  random_.seed(static_cast<std::mt19937::result_type>(seed));

  deckRandom_ = std::make_unique<SeededRandom>(static_cast<unsigned>(seed));
  form_ = std::make_unique<Form1>(*deckRandom_, SuitFace::Named());
  answerer_ = std::make_unique<DialogAnswerer>(*form_);
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  model_.deck = form_->Deck;
  VerifyInvariants();

  for (int i = 0; i < actions; ++i) {
    Act(i);
    if (QTest::currentTestFailed()) break;
    VerifyInvariants();
    if (QTest::currentTestFailed()) break;
  }
  if (QTest::currentTestFailed()) {
    std::printf("model play failed: seed %d; replay with MODEL_SEED=%d. Last actions:\n", seed,
                seed);
    for (const QString& step : recent_) std::printf("  %s\n", qPrintable(step));
    return;
  }
  std::printf("model play: seed %d passed %d actions, %d colour runs\n", seed, actions, runs_);
}

// What one action does to the window and to the model, and how the log of
// recent actions words it; k is a card column, drawn for every action.
void TestModelPlay::ClickDeal(int, QString& description) {
  description = "click Deal New Game";
  QTest::mouseClick(form_->cmdDealNew, Qt::LeftButton);
  model_.Deal(form_->Deck);
}

void TestModelPlay::ClickTrade(int, QString& description) {
  description = "click Trade Cards";
  QTest::mouseClick(form_->cmdTrade, Qt::LeftButton);
  model_.Trade();
}

void TestModelPlay::ClickKeep(int k, QString& description) {
  description = QStringLiteral("click Keep %1").arg(k);
  QTest::mouseClick(form_->cmdKeep[k], Qt::LeftButton, {}, QPoint(8, 12));
  model_.ToggleKeep(k);
}

void TestModelPlay::ClickRank(int k, QString& description) {
  description = QStringLiteral("click rank %1").arg(k);
  QTest::mouseClick(form_->lblVal[k], Qt::LeftButton, {}, QPoint(4, 30));
}

void TestModelPlay::ClickSuit(int k, QString& description) {
  Form1& form = *form_;
  const std::int16_t suit = form.Hand[k].Suit;
  description =
      QStringLiteral("click suit %1 (suit %2, step %3)").arg(k).arg(suit).arg(model_.eggStep);
  const bool run = model_.SuitClick(suit);
  std::array<std::optional<QColor>, 4> picks{};
  if (run) {
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& pick : picks) {
      if (byte(random_) < 64) continue;  // a quarter of the choosers are cancelled
      pick = QColor(byte(random_), byte(random_), byte(random_));
    }
    for (const auto& pick : picks) answerer_->picks.push_back(pick);
    description += " -> colour run";
  }
  const int boxesBefore = answerer_->Count(Kind::Box);
  QTest::mouseClick(form.lblSuit[k], Qt::LeftButton);
  if (run) {
    ++runs_;
    model_.Run(picks);
    // The offscreen platform does not hand the activation back to the
    // window when the last dialog closes; a window manager would.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(answerer_->picks.empty());
  }
  QCOMPARE(answerer_->Count(Kind::Box) - boxesBefore, run ? 4 : 0);
}

void TestModelPlay::ClickFrame(int, QString& description) {
  description = "click the frame";
  QTest::mouseClick(form_->Frame1, Qt::LeftButton, {}, QPoint(200, 100));
}

void TestModelPlay::ClickStatus(int, QString& description) {
  description = "click the status line";
  QTest::mouseClick(form_->lblStatus, Qt::LeftButton);
}

void TestModelPlay::PressTab(int, QString& description) {
  description = "Tab";
  QVERIFY(QApplication::focusWidget() != nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void TestModelPlay::PressSpace(int, QString& description) {
  Form1& form = *form_;
  QVERIFY(QApplication::focusWidget() != nullptr);
  QWidget* focused = QApplication::focusWidget();
  description = QStringLiteral("Space on a %1").arg(focused->metaObject()->className());
  QTest::keyClick(focused, Qt::Key_Space);
  for (int box = 0; box <= 4; ++box) {
    if (focused == form.cmdKeep[box]) model_.ToggleKeep(box);
  }
  if (focused == form.cmdDealNew) model_.Deal(form.Deck);
  if (focused == form.cmdTrade) model_.Trade();
}

// A mnemonic clicks its button a moment after the key (an animated click);
// where the model expects a click, the model follows it once the click has
// come.
void TestModelPlay::PressMnemonic(Qt::Key key, QPushButton* button, bool clicks) {
  QSignalSpy clicked(button, &QPushButton::clicked);
  QTest::keyClick(form_.get(), key, Qt::AltModifier);
  if (clicks) QTRY_COMPARE(clicked.count(), 1);
}

void TestModelPlay::PressAltD(int, QString& description) {
  description = "Alt+D";
  PressMnemonic(Qt::Key_D, form_->cmdDealNew, true);
  model_.Deal(form_->Deck);
}

void TestModelPlay::PressAltT(int, QString& description) {
  description = "Alt+T";
  PressMnemonic(Qt::Key_T, form_->cmdTrade, model_.state == GameModel::State::Trading);
  model_.Trade();
}

void TestModelPlay::Act(int index) {
  // Each action and how often it is drawn: Keep boxes and suit signs most,
  // Alt keys least (each waits for the button's 100 ms animated click).
  struct Action {
    int weight;
    void (TestModelPlay::*act)(int k, QString& description);
  };
  static constexpr std::array kActions{
      Action{16, &TestModelPlay::ClickDeal},  Action{16, &TestModelPlay::ClickTrade},
      Action{40, &TestModelPlay::ClickKeep},  Action{8, &TestModelPlay::ClickRank},
      Action{32, &TestModelPlay::ClickSuit},  Action{2, &TestModelPlay::ClickFrame},
      Action{2, &TestModelPlay::ClickStatus}, Action{12, &TestModelPlay::PressTab},
      Action{12, &TestModelPlay::PressSpace}, Action{1, &TestModelPlay::PressAltD},
      Action{1, &TestModelPlay::PressAltT},
  };
  std::array<int, kActions.size()> weights{};
  for (std::size_t i = 0; i < kActions.size(); ++i) weights[i] = kActions[i].weight;
  std::discrete_distribution<int> pickAction(weights.begin(), weights.end());
  std::uniform_int_distribution<int> pickColumn(0, 4);
  const int action = pickAction(random_);
  const int k = pickColumn(random_);
  QString description;
  (this->*kActions[static_cast<std::size_t>(action)].act)(k, description);
  recent_.push_back(QStringLiteral("%1: %2").arg(index).arg(description));
  if (recent_.size() > 12) recent_.pop_front();
  QCOMPARE(answerer_->Count(Kind::Other), 0);
}

void TestModelPlay::VerifyInvariants() {
  Form1& form = *form_;

  std::set<std::pair<int, int>> cards;
  for (const Card& card : form.Deck) cards.insert({card.Value, card.Suit});
  QCOMPARE(cards.size(), std::size_t{52});
  QVERIFY(cards.begin()->first >= 2 && cards.rbegin()->first <= 14);
  QCOMPARE(form.Deck, model_.deck);  // only a deal changes it

  std::set<std::pair<int, int>> hand;
  for (int k = 0; k <= 4; ++k) {
    const Card& card = form.Hand[k];
    QCOMPARE(card, model_.Expected(k));
    hand.insert({card.Value, card.Suit});
    const std::uint32_t color = model_.colors[static_cast<std::size_t>(card.Suit)];
    QCOMPARE(form.lblVal[k]->Caption(), RankCaption(card.Value));
    QCOMPARE(form.lblSuit[k]->Caption(), SuitCode(card.Suit));
    QCOMPARE(form.lblVal[k]->ForeColor(), color);
    QCOMPARE(form.lblSuit[k]->ForeColor(), color);
    QCOMPARE(form.lblSuit[k]->palette().color(QPalette::WindowText), ColorFromValue(color));
    QCOMPARE(form.cmdKeep[k]->isChecked(), model_.keep[static_cast<std::size_t>(k)]);
  }
  QCOMPARE(hand.size(), std::size_t{5});

  QCOMPARE(form.lblStatus->text(), model_.Status());
  QCOMPARE(form.cmdTrade->isEnabled(), model_.state == GameModel::State::Trading);
  QCOMPARE(form.EggStep, model_.eggStep);
  for (int s = 1; s <= 4; ++s)
    QCOMPARE(form.SuitColors[s], model_.colors[static_cast<std::size_t>(s)]);

  // Only buttons and Keep boxes ever hold the focus.
  if (QWidget* focused = QApplication::focusWidget()) {
    QVERIFY(qobject_cast<QAbstractButton*>(focused) != nullptr);
  }
}

QTEST_MAIN(TestModelPlay)
#include "tst_model_play.moc"
