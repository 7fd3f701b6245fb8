// EvaluateHand over every five-card hand and the clock-seeded shuffle, each
// printed beside the floor it is measured against.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "hand_evaluation.h"
#include "random_source.h"
#include "table_state.h"
#include "test_cards.h"

namespace {

constexpr double kHands = 2598960.0;

const std::array<Card, 52>& AllCards() {
  static const std::array<Card, 52> cards = [] {
    std::array<Card, 52> c;
    for (std::size_t i = 0; i < 52; ++i) {
      c[i] = CardInOrder(static_cast<int>(i));
    }
    return c;
  }();
  return cards;
}

// Calls visit on every five-card hand, built in the same HandCards the game
// uses. The hand is passed as it is, not as const: Benchmark 1.8 and later
// deprecate DoNotOptimize of a const value, which the compiler may fold.
template <typename Visit>
void ForEachHand(Visit&& visit) {
  const auto& cards = AllCards();
  HandCards hand;
  for (std::size_t a = 0; a < 52; ++a) {
    hand[0] = cards[a];
    for (std::size_t b = a + 1; b < 52; ++b) {
      hand[1] = cards[b];
      for (std::size_t c = b + 1; c < 52; ++c) {
        hand[2] = cards[c];
        for (std::size_t d = c + 1; d < 52; ++d) {
          hand[3] = cards[d];
          for (std::size_t e = d + 1; e < 52; ++e) {
            hand[4] = cards[e];
            visit(hand);
          }
        }
      }
    }
  }
}

void EnumerationOnly(benchmark::State& state) {
  for (auto _ : state) {
    ForEachHand([](HandCards& hand) { benchmark::DoNotOptimize(hand); });
  }
}
BENCHMARK(EnumerationOnly)->Unit(benchmark::kMillisecond)->Repetitions(5);

void EvaluateEveryHand(benchmark::State& state) {
  for (auto _ : state) {
    ForEachHand([](HandCards& hand) {
      benchmark::DoNotOptimize(hand);
      benchmark::DoNotOptimize(EvaluateHand(hand));
    });
  }
}
BENCHMARK(EvaluateEveryHand)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The game's generator with every reseed left out: the floor of the
// rejection loop itself.
class NoReseed final : public RandomSource {
 public:
  void Reseed() override {}
  float NextRandom() override { return inner_.NextRandom(); }

 private:
  ClockRandomSource inner_;
};

// Counts the draws while passing them through.
class CountingRandom final : public RandomSource {
 public:
  void Reseed() override { inner_.Reseed(); }
  float NextRandom() override {
    ++draws;
    return inner_.NextRandom();
  }
  long long draws = 0;

 private:
  ClockRandomSource inner_;
};

void ShuffleNoReseed(benchmark::State& state) {
  NoReseed random;
  TableState table(random);
  for (auto _ : state) {
    table.Shuffle();
    benchmark::DoNotOptimize(table.Deck);
  }
}
BENCHMARK(ShuffleNoReseed)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void ShuffleClockSeeded(benchmark::State& state) {
  TableState table;
  for (auto _ : state) {
    table.Shuffle();
    benchmark::DoNotOptimize(table.Deck);
  }
}
BENCHMARK(ShuffleClockSeeded)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the console output and remembers each benchmark's median time per
// iteration over its repetitions, in the unit it was reported in. This
// machine is shared, so a single repetition can be slowed by a neighbour.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> times;
};

// Times each of a million shuffles on its own and returns the times sorted.
std::vector<double> ShuffleTimes(TableState& table) {
  constexpr int kShuffles = 1'000'000;
  std::vector<double> micros;
  micros.reserve(kShuffles);
  for (int i = 0; i < kShuffles; ++i) {
    const auto start = std::chrono::steady_clock::now();
    table.Shuffle();
    const auto stop = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  std::sort(micros.begin(), micros.end());
  return micros;
}

double Quantile(const std::vector<double>& sorted, double q) {
  return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
}

void PrintShuffleFigures(double shuffleMicros, double floorMicros) {
  std::printf("Shuffle: %.2f us per shuffle, floor without reseeds %.2f us: %.2fx (target <= 3x)\n",
              shuffleMicros, floorMicros, shuffleMicros / floorMicros);

  CountingRandom counting;
  TableState counted(counting);
  const auto times = ShuffleTimes(counted);
  std::printf("Shuffle: %.2f draws per shuffle over %zu shuffles (theory 235.98)\n",
              static_cast<double>(counting.draws) / static_cast<double>(times.size()),
              times.size());
  std::printf(
      "Shuffle: median %.2f us, 99.99th percentile %.2f us (target < 50 us), maximum %.2f us\n",
      Quantile(times, 0.5), Quantile(times, 0.9999), times.back());

  // The same statistic for the floor: what is left in its tail is the
  // machine's (interrupts, a busy neighbour), not the generator's.
  NoReseed noReseed;
  TableState floor(noReseed);
  const auto floorTimes = ShuffleTimes(floor);
  std::printf("Shuffle floor: median %.2f us, 99.99th percentile %.2f us, maximum %.2f us\n",
              Quantile(floorTimes, 0.5), Quantile(floorTimes, 0.9999), floorTimes.back());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto& t = reporter.times;
  if (t.count("EvaluateEveryHand") && t.count("EnumerationOnly")) {
    const double evaluate = t.at("EvaluateEveryHand") * 1e6 / kHands;
    const double enumerate = t.at("EnumerationOnly") * 1e6 / kHands;
    std::printf(
        "EvaluateHand: %.2f ns per hand, of which the enumeration loop alone %.2f ns "
        "(target <= 12 ns per hand)\n",
        evaluate, enumerate);
  }
  if (t.count("ShuffleClockSeeded") && t.count("ShuffleNoReseed")) {
    PrintShuffleFigures(t.at("ShuffleClockSeeded"), t.at("ShuffleNoReseed"));
  }
  benchmark::Shutdown();
}
