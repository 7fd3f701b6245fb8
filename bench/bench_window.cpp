// The window's own costs against a floor of plain Qt widgets laid out the
// same, run offscreen: a Deal New Game click handled and the window painted,
// a Keep box click handled and the box painted, and one Keep box painted on
// its own. Beside each time, the heap allocations per iteration: every call
// to the malloc family (operator new included) as "allocs", and the calls to
// operator new alone as "new".
//
// The floor takes each control's rectangle and font from a game window, so
// that the two are laid out alike at whatever scale the desktop's font gives
// the game; it does per deal what the game's Deal does to its controls (ten
// label texts, ten label colours, five Keep boxes cleared, the status text)
// and no more.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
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
#include "form1.h"
#include "form_layout.h"
#include "suit_face.h"

// ---- Counting allocations ----------------------------------------------
//
// Qt's strings and containers allocate with malloc, not operator new, so the
// malloc family itself is replaced, forwarding to glibc's allocator under its
// exported internal names: functions of the executable take the place of the
// C library's for every shared library and plugin loaded. The counters are
// atomic since Qt and fontconfig may allocate on threads of their own.

namespace {

std::atomic<std::uint64_t> heapAllocations{0};
std::atomic<std::uint64_t> newCalls{0};

void CountAllocation() {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
  CountAllocation();
  return __libc_realloc(pointer, size);
}
void free(void* pointer) noexcept {
  __libc_free(pointer);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
    return EINVAL;
  }
  CountAllocation();
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) return ENOMEM;
  *out = pointer;
  return 0;
}
void* valloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_pvalloc(size);
}
}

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
  const std::uint64_t allocationsBefore = heapAllocations.load();
  const std::uint64_t newsBefore = newCalls.load();
  for (auto _ : state) step();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(heapAllocations.load() - allocationsBefore),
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

// ---- The floor -------------------------------------------------------------

class FloorWindow : public QWidget {
 public:
  // Laid out as game is, showing the texts and colours of its tables.
  explicit FloorWindow(const Form1& game) {
    setWindowTitle(QStringLiteral("floor"));
    setFixedSize(game.size());
    frame_ = new QGroupBox(game.Frame1->title(), this);
    frame_->setGeometry(game.Frame1->geometry());
    // The white faces first, beneath the labels, and below the frame's
    // caption as the game's are.
    for (std::int16_t k = 0; k <= 4; ++k) {
      auto* face = new QWidget(frame_);
      QRect area = game.cardFaces[k]->geometry();
      area.setTop(std::max(area.top(), frame_->fontMetrics().height()));
      face->setGeometry(area);
      QPalette white = face->palette();
      white.setColor(QPalette::Window, Qt::white);
      face->setPalette(white);
      face->setAutoFillBackground(true);
    }
    for (std::int16_t k = 0; k <= 4; ++k) {
      const std::size_t column = static_cast<std::size_t>(k);
      values_[column] = new QLabel(frame_);
      values_[column]->setGeometry(game.lblVal[k]->geometry());
      values_[column]->setFont(game.lblVal[k]->font());
      values_[column]->setAlignment(Qt::AlignRight | Qt::AlignTop);
      suits_[column] = new QLabel(frame_);
      suits_[column]->setGeometry(game.lblSuit[k]->geometry());
      suits_[column]->setFont(game.lblSuit[k]->font());
      keeps_[column] = new QCheckBox(game.cmdKeep[k]->text(), frame_);
      keeps_[column]->setGeometry(game.cmdKeep[k]->geometry());
    }
    trade_ = new QPushButton(game.cmdTrade->text(), this);
    trade_->setGeometry(game.cmdTrade->geometry());
    trade_->setEnabled(false);
    dealNew_ = new QPushButton(game.cmdDealNew->text(), this);
    dealNew_->setGeometry(game.cmdDealNew->geometry());
    connect(dealNew_, &QPushButton::clicked, this, &FloorWindow::DealNew);
    status_ = new QLabel(game.lblStatus->text(), this);
    status_->setGeometry(game.lblStatus->geometry());

    // The texts are made once: the floor pays for showing them, not for
    // making them.
    for (int value = 2; value <= 14; ++value) {
      ranks_.push_back(QString::fromStdString(game.ValueNames[static_cast<std::int16_t>(value)]));
    }
    const SuitFace signs = SuitFace::Resolve();
    for (std::int16_t suit = 1; suit <= 4; ++suit) {
      signs_.push_back(
          {signs.Display(game.SuitSymbols[suit]), ColorFromValue(game.SuitColors[suit])});
    }
    keeps_[0]->setFocus();
    DealNew();
  }

  QPushButton* DealNewButton() const { return dealNew_; }
  QCheckBox* Keep(std::size_t column) const { return keeps_[column]; }

 private:
  struct Suit {
    QString text;
    QColor colour;
  };

  void DealNew() {
    std::uniform_int_distribution<std::size_t> rank(0, ranks_.size() - 1);
    std::uniform_int_distribution<std::size_t> suit(0, signs_.size() - 1);
    for (std::size_t k = 0; k < values_.size(); ++k) {
      const Suit& s = signs_[suit(random_)];
      keeps_[k]->setChecked(false);
      values_[k]->setText(ranks_[rank(random_)]);
      suits_[k]->setText(s.text);
      for (QLabel* label : {values_[k], suits_[k]}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, s.colour);
        label->setPalette(palette);
      }
    }
    status_->setText(tradingStatus_);
    trade_->setEnabled(true);
  }

  std::minstd_rand random_;
  std::vector<QString> ranks_;
  std::vector<Suit> signs_;
  QGroupBox* frame_ = nullptr;
  std::array<QLabel*, 5> values_{};
  std::array<QLabel*, 5> suits_{};
  std::array<QCheckBox*, 5> keeps_{};
  QPushButton* trade_ = nullptr;
  QPushButton* dealNew_ = nullptr;
  QLabel* status_ = nullptr;
  const QString tradingStatus_ = QString::fromLatin1(kTradingStatus);
};

// ---- The figures -----------------------------------------------------------

// A Deal New Game click through the button's clicked signal, then the whole
// window painted.
void DealStep(QWidget& window, QAbstractButton* dealNew) {
  dealNew->click();
  window.repaint();
  DeliverPosted();
}

void BM_DealGame(benchmark::State& state) {
  Form1 game;
  if (!ShowActive(game)) return state.SkipWithError("the game's window was not shown");
  Measure(state, [&] { DealStep(game, game.cmdDealNew); });
}

void BM_DealFloor(benchmark::State& state) {
  const Form1 game;
  FloorWindow floor(game);
  if (!ShowActive(floor)) return state.SkipWithError("the floor's window was not shown");
  Measure(state, [&] { DealStep(floor, floor.DealNewButton()); });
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
  const Form1 game;
  FloorWindow floor(game);
  if (!ShowActive(floor)) return state.SkipWithError("the floor's window was not shown");
  Measure(state, [&] { KeepClickStep(floor.Keep(2)); });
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
  const Form1 game;
  FloorWindow floor(game);
  if (!ShowActive(floor)) return state.SkipWithError("the floor's window was not shown");
  QImage image(floor.Keep(2)->size(), QImage::Format_ARGB32_Premultiplied);
  Measure(state, [&] { KeepPaintStep(floor.Keep(2), image); });
}

// ---- Reporting -------------------------------------------------------------

struct Figure {
  double microseconds = 0;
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
      if (Failed(run) || run.aggregate_name != "median") continue;
      Figure& figure = figures_[run.run_name.function_name];
      figure.microseconds = run.GetAdjustedRealTime();
      figure.allocations = run.counters.at("allocs");
      figure.news = run.counters.at("new");
    }
  }

  void PrintSummary(const char* title, const std::string& name) const {
    const auto game = figures_.find(name + "/game");
    const auto floor = figures_.find(name + "/floor");
    if (game == figures_.end() || floor == figures_.end()) {
      std::printf("%s: not measured\n", title);
      return;
    }
    const Figure& g = game->second;
    const Figure& f = floor->second;
    std::printf(
        "%s: game %.1f us, %.0f allocs (%.0f new); floor %.1f us, %.0f allocs (%.0f new); "
        "game/floor time %.2fx, allocs %.2fx\n",
        title, g.microseconds, g.allocations, g.news, f.microseconds, f.allocations, f.news,
        g.microseconds / f.microseconds, f.allocations > 0 ? g.allocations / f.allocations : 0.0);
  }

 private:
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
  // The runs of the game and of the floor take turns in a random order, so
  // that a change in the machine's load falls on both alike; a flag given
  // on the command line comes later and wins.
  std::vector<char*> arguments(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  constexpr int kRuns = 5;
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
  add("KeepClick/game", BM_KeepClickGame);
  add("KeepClick/floor", BM_KeepClickFloor);
  add("KeepPaint/game", BM_KeepPaintGame);
  add("KeepPaint/floor", BM_KeepPaintFloor);

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("Medians of %d runs, offscreen:\n", kRuns);
  reporter.PrintSummary("Deal New Game click, handled and the window painted", "Deal");
  reporter.PrintSummary("Keep box click, handled and the box painted", "KeepClick");
  reporter.PrintSummary("Keep box painted alone", "KeepPaint");
  return 0;
}
