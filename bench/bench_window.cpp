// The window's own costs, run offscreen: a Deal New Game click handled and
// the window painted, a Keep box click handled and the box painted, and one
// Keep box painted on its own. Beside each time, the heap allocations per
// iteration: every call to the malloc family (operator new included) as
// "allocs", and the calls to operator new alone as "new".
//
// Each is measured against a floor, the same update painted with the least
// Qt can do (floor_paint.h), and beside a peer, the same table in plain Qt
// widgets doing the same updates. Both take each control's rectangle and
// font from a game window, so that all three are laid out alike at whatever
// scale the desktop's font gives the game.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "card_face.h"
#include "color_value.h"
#include "count_allocations.h"
#include "floor_paint.h"
#include "form1.h"
#include "form_layout.h"
#include "suit_face.h"

// ---- Counting allocations ----------------------------------------------
//
// Every heap allocation is counted (count_allocations.h); the calls to
// operator new among them are counted here.

namespace {

std::atomic<std::uint64_t> newCalls{0};

}  // namespace

namespace {

void* CountedNew(std::size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  while (true) {
    if (void* pointer = std::malloc(size)) return pointer;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void* CountedNew(std::size_t size, std::align_val_t alignment) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  if (size == 0) size = 1;
  while (true) {
    void* pointer = nullptr;
    if (posix_memalign(&pointer, align, size) == 0) return pointer;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

template <typename... Alignment>
void* CountedNewNothrow(std::size_t size, Alignment... alignment) noexcept {
  try {
    return CountedNew(size, alignment...);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return CountedNew(size);
}
void* operator new[](std::size_t size) {
  return CountedNew(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedNewNothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedNewNothrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return CountedNew(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return CountedNew(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return CountedNewNothrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return CountedNewNothrow(size, alignment);
}
void operator delete(void* pointer) noexcept {
  std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
  std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  std::free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  std::free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
  std::free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
  std::free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
  std::free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
  std::free(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
  std::free(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
  std::free(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(pointer);
}

namespace {

// ---- Measuring -----------------------------------------------------------

// Rounds of the measured step before the timing starts, enough for every
// rank and suit to have been shown and every cache of Qt's and the game's
// to hold what a steady game needs.
constexpr int kWarmUp = 100;

// Runs step through the benchmark's loop and sets the allocations per
// iteration as counters.
template <typename Step>
void Measure(benchmark::State& state, Step&& step) {
  for (int i = 0; i < kWarmUp; ++i) step();
  const std::uint64_t allocationsBefore = HeapAllocations();
  const std::uint64_t newsBefore = newCalls.load();
  for (auto _ : state) step();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - allocationsBefore),
                         benchmark::Counter::kAvgIterations);
  state.counters["new"] = benchmark::Counter(static_cast<double>(newCalls.load() - newsBefore),
                                             benchmark::Counter::kAvgIterations);
}

// Shows a window offscreen and makes it the active one, so that the
// focused control draws its focus as on a desktop.
bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

// The steps a click's events would take after its handler: the posted
// events (layout requests, the window's update request) delivered.
void DeliverPosted() {
  QCoreApplication::sendPostedEvents();
}

// ---- The table's look -------------------------------------------------------

// What a game window shows, where and in which faces, for the floor and the
// peer to lay themselves out alike at whatever scale the desktop's font gives
// the game.
TableLook LookOf(const Form1& game) {
  TableLook look;
  look.size = game.size();
  look.frame = game.Frame1->geometry();
  look.frameCaption = game.Frame1->title();
  const int captionHeight = game.Frame1->fontMetrics().height();
  for (std::int16_t k = 0; k <= 4; ++k) {
    const auto column = static_cast<std::size_t>(k);
    // Below the frame's caption, as the game's faces are.
    QRect face = game.cardFaces[k]->geometry();
    face.setTop(std::max(face.top(), captionHeight));
    look.faces[column] = face;
    look.ranks[column] = game.lblVal[k]->geometry();
    look.suits[column] = game.lblSuit[k]->geometry();
    look.keeps[column] = game.cmdKeep[k]->geometry();
  }
  look.rankFont = game.lblVal[0]->font();
  look.suitFont = game.lblSuit[0]->font();
  look.keepCaption = game.cmdKeep[0]->text();
  look.trade = game.cmdTrade->geometry();
  look.tradeCaption = game.cmdTrade->text();
  look.dealNew = game.cmdDealNew->geometry();
  look.dealNewCaption = game.cmdDealNew->text();
  look.status = game.lblStatus->geometry();
  look.openingStatus = game.lblStatus->text();
  for (int value = 2; value <= 14; ++value) {
    look.rankTexts.push_back(
        QString::fromStdString(game.ValueNames[static_cast<std::int16_t>(value)]));
  }
  const SuitFace signs = SuitFace::Named();
  for (std::int16_t suit = 1; suit <= 4; ++suit) {
    look.signs.push_back(
        {signs.Display(game.SuitSymbols[suit]), ColorFromValue(game.SuitColors[suit])});
  }
  look.tradingStatus = QString::fromLatin1(kTradingStatus);
  return look;
}

// ---- The peer --------------------------------------------------------------

// The same table in plain Qt widgets, doing per deal what the game's Deal
// does to its controls (ten label texts, ten label colours, five Keep boxes
// cleared, the status text) and no more. It does the game's job another way;
// being slower than the game, it is no floor.
class PeerWindow : public QWidget {
 public:
  explicit PeerWindow(const TableLook& look) : look_(look) {
    setWindowTitle(QStringLiteral("peer"));
    setFixedSize(look.size);
    frame_ = new QGroupBox(look.frameCaption, this);
    frame_->setGeometry(look.frame);
    // The white faces first, beneath the labels.
    for (const QRect& area : look.faces) {
      auto* face = new QWidget(frame_);
      face->setGeometry(area);
      QPalette white = face->palette();
      white.setColor(QPalette::Window, Qt::white);
      face->setPalette(white);
      face->setAutoFillBackground(true);
    }
    for (std::size_t k = 0; k < values_.size(); ++k) {
      values_[k] = new QLabel(frame_);
      values_[k]->setGeometry(look.ranks[k]);
      values_[k]->setFont(look.rankFont);
      values_[k]->setAlignment(Qt::AlignRight | Qt::AlignTop);
      suits_[k] = new QLabel(frame_);
      suits_[k]->setGeometry(look.suits[k]);
      suits_[k]->setFont(look.suitFont);
      keeps_[k] = new QCheckBox(look.keepCaption, frame_);
      keeps_[k]->setGeometry(look.keeps[k]);
    }
    trade_ = new QPushButton(look.tradeCaption, this);
    trade_->setGeometry(look.trade);
    trade_->setEnabled(false);
    dealNew_ = new QPushButton(look.dealNewCaption, this);
    dealNew_->setGeometry(look.dealNew);
    connect(dealNew_, &QPushButton::clicked, this, &PeerWindow::DealNew);
    status_ = new QLabel(look.openingStatus, this);
    status_->setGeometry(look.status);
    keeps_[0]->setFocus();
    DealNew();
  }

  QPushButton* DealNewButton() const { return dealNew_; }
  QCheckBox* Keep(std::size_t column) const { return keeps_[column]; }

 private:
  void DealNew() {
    // The texts were made once, in the look: the peer pays for showing
    // them, not for making them.
    std::uniform_int_distribution<std::size_t> rank(0, look_.rankTexts.size() - 1);
    std::uniform_int_distribution<std::size_t> suit(0, look_.signs.size() - 1);
    for (std::size_t k = 0; k < values_.size(); ++k) {
      const TableLook::Sign& s = look_.signs[suit(random_)];
      keeps_[k]->setChecked(false);
      values_[k]->setText(look_.rankTexts[rank(random_)]);
      suits_[k]->setText(s.text);
      for (QLabel* label : {values_[k], suits_[k]}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, s.colour);
        label->setPalette(palette);
      }
    }
    status_->setText(look_.tradingStatus);
    trade_->setEnabled(true);
  }

  const TableLook look_;
  std::minstd_rand random_;
  QGroupBox* frame_ = nullptr;
  std::array<QLabel*, 5> values_{};
  std::array<QLabel*, 5> suits_{};
  std::array<QCheckBox*, 5> keeps_{};
  QPushButton* trade_ = nullptr;
  QPushButton* dealNew_ = nullptr;
  QLabel* status_ = nullptr;
};

// ---- The figures -----------------------------------------------------------

// A Deal New Game click through the button's clicked signal, then the whole
// window painted.
void DealStep(QWidget& window, QAbstractButton* dealNew) {
  dealNew->click();
  window.repaint();
  DeliverPosted();
}

// The button clicked has the focus, as a player's click gives it: its
// focus ring is painted at each deal.
void BM_DealGame(benchmark::State& state) {
  Form1 game;
  if (!ShowActive(game)) return state.SkipWithError("the game's window was not shown");
  game.cmdDealNew->setFocus();
  Measure(state, [&] { DealStep(game, game.cmdDealNew); });
}

void BM_DealFloor(benchmark::State& state) {
  PaintedTable floor(LookOf(Form1()));
  if (!ShowActive(floor)) return state.SkipWithError("the floor's window was not shown");
  Measure(state, [&] {
    floor.Deal();
    floor.repaint();
    DeliverPosted();
  });
}

void BM_DealPeer(benchmark::State& state) {
  PeerWindow peer(LookOf(Form1()));
  if (!ShowActive(peer)) return state.SkipWithError("the peer's window was not shown");
  peer.DealNewButton()->setFocus();
  Measure(state, [&] { DealStep(peer, peer.DealNewButton()); });
}

// A click on the middle Keep box, which ticks or clears it, then the box's
// part of the window painted.
void KeepClickStep(QAbstractButton* keep) {
  keep->click();
  keep->repaint();
  DeliverPosted();
}

void BM_KeepClickGame(benchmark::State& state) {
  Form1 game;
  if (!ShowActive(game)) return state.SkipWithError("the game's window was not shown");
  Measure(state, [&] { KeepClickStep(game.cmdKeep[2]); });
}

void BM_KeepClickFloor(benchmark::State& state) {
  PaintedTable floor(LookOf(Form1()));
  if (!ShowActive(floor)) return state.SkipWithError("the floor's window was not shown");
  Measure(state, [&] {
    floor.ToggleKeep(2);
    floor.repaint(floor.KeepRect(2));
    DeliverPosted();
  });
}

void BM_KeepClickPeer(benchmark::State& state) {
  PeerWindow peer(LookOf(Form1()));
  if (!ShowActive(peer)) return state.SkipWithError("the peer's window was not shown");
  Measure(state, [&] { KeepClickStep(peer.Keep(2)); });
}

// The middle Keep box alone painted into an image of its size.
void KeepPaintStep(QWidget* keep, QImage& image) {
  keep->render(&image);
}

void BM_KeepPaintGame(benchmark::State& state) {
  Form1 game;
  if (!ShowActive(game)) return state.SkipWithError("the game's window was not shown");
  QImage image(game.cmdKeep[2]->size(), QImage::Format_ARGB32_Premultiplied);
  Measure(state, [&] { KeepPaintStep(game.cmdKeep[2], image); });
}

void BM_KeepPaintFloor(benchmark::State& state) {
  PaintedTable floor(LookOf(Form1()));
  if (!ShowActive(floor)) return state.SkipWithError("the floor's window was not shown");
  const QRect keep = floor.KeepRect(2);
  QImage image(keep.size(), QImage::Format_ARGB32_Premultiplied);
  Measure(state, [&] {
    QPainter painter(&image);
    painter.translate(-keep.topLeft());
    floor.Paint(painter, keep);
  });
}

void BM_KeepPaintPeer(benchmark::State& state) {
  PeerWindow peer(LookOf(Form1()));
  if (!ShowActive(peer)) return state.SkipWithError("the peer's window was not shown");
  QImage image(peer.Keep(2)->size(), QImage::Format_ARGB32_Premultiplied);
  Measure(state, [&] { KeepPaintStep(peer.Keep(2), image); });
}

// ---- Reporting -------------------------------------------------------------

struct Figure {
  double microseconds = 0;
  // The runs' coefficient of variation, as a fraction.
  double variation = 0;
  double allocations = 0;
  double news = 0;
};

// Whether a run ended in an error. Benchmark 1.8 (Debian 13) replaced the
// flag error_occurred with skipped, an enum whose zero is "not skipped".
template <typename Run>
bool Failed(const Run& run) {
  if constexpr (requires { run.skipped; }) {
    return run.skipped != decltype(run.skipped){};
  } else {
    return run.error_occurred;
  }
}

// The console's table as usual, and each benchmark's median kept for the
// summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (Failed(run)) continue;
      Figure& figure = figures_[run.run_name.function_name];
      if (run.aggregate_name == "cv") {
        figure.variation = run.real_accumulated_time;
      } else if (run.aggregate_name == "median") {
        figure.microseconds = run.GetAdjustedRealTime();
        figure.allocations = run.counters.at("allocs");
        figure.news = run.counters.at("new");
      }
    }
  }

  void PrintSummary(const char* title, const std::string& name) const {
    std::printf("%s:\n", title);
    const Figure* game = Find(name + "/game");
    const Figure* floor = Find(name + "/floor");
    const Figure* peer = Find(name + "/peer");
    const auto line = [](const char* what, const Figure* figure) {
      if (figure == nullptr) return std::printf("  %-6s not measured\n", what), void();
      std::printf("  %-6s %7.1f us (cv %4.1f%%)  %5.0f allocs (%.0f new)\n", what,
                  figure->microseconds, 100 * figure->variation, figure->allocations, figure->news);
    };
    line("game", game);
    line("floor", floor);
    line("peer", peer);
    if (game == nullptr) return;
    const auto ratio = [game](const char* what, const Figure* other) {
      if (other == nullptr) return;
      std::printf("  game/%s: time %.2fx, allocs %.2fx\n", what,
                  game->microseconds / other->microseconds,
                  other->allocations > 0 ? game->allocations / other->allocations : 0.0);
    };
    ratio("floor", floor);
    ratio("peer", peer);
  }

 private:
  const Figure* Find(const std::string& name) const {
    const auto found = figures_.find(name);
    return found != figures_.end() ? &found->second : nullptr;
  }

  std::map<std::string, Figure> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless told otherwise, and without a session bus to reach.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  }
  QApplication application(argc, argv);
  // The runs of the game, the floor and the peer take turns in a random order, so
  // that a change in the machine's load falls on both alike; a flag given
  // on the command line comes later and wins.
  std::vector<char*> arguments(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  constexpr int kRuns = 9;
  // Medians of a few short runs: quick, and steady under a machine shared
  // with other work.
  const auto add = [](const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->MinTime(0.1)
        ->Repetitions(kRuns)
        ->ReportAggregatesOnly(true);
  };
  add("Deal/game", BM_DealGame);
  add("Deal/floor", BM_DealFloor);
  add("Deal/peer", BM_DealPeer);
  add("KeepClick/game", BM_KeepClickGame);
  add("KeepClick/floor", BM_KeepClickFloor);
  add("KeepClick/peer", BM_KeepClickPeer);
  add("KeepPaint/game", BM_KeepPaintGame);
  add("KeepPaint/floor", BM_KeepPaintFloor);
  add("KeepPaint/peer", BM_KeepPaintPeer);

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("Medians of %d runs, offscreen:\n", kRuns);
  reporter.PrintSummary("Deal New Game click, handled and the window painted", "Deal");
  reporter.PrintSummary("Keep box click, handled and the box painted", "KeepClick");
  reporter.PrintSummary("Keep box painted alone", "KeepPaint");
  return 0;
}
