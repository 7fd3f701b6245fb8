// The real program with a generator that breaks: with the argument
// "start-up" at once, so that the start-up shuffle draws deck position 53
// before the window is shown; otherwise once the window is up, so that the
// next shuffle (Deal New Game) does. Either is a fault that nothing catches.

#include <cmath>
#include <set>
#include <string_view>

#include "program.h"
#include "random_source.h"

namespace {

class BreakingRandom final : public RandomSource {
 public:
  explicit BreakingRandom(int workingShuffles) : workingShuffles_(workingShuffles) {}

  void Reseed() override { inner_.Reseed(); }
  float NextRandom() override {
    if (shufflesDone_ == workingShuffles_) return 1.0f;
    const float value = inner_.NextRandom();
    // A shuffle ends once every position has been drawn; the same
    // position-from-value rule as the shuffle's tells which one was.
    positionsDrawn_.insert(static_cast<int>(std::floor(value * 52.0)) + 1);
    if (positionsDrawn_.size() == 52) {
      positionsDrawn_.clear();
      ++shufflesDone_;
    }
    return value;
  }

 private:
  ClockRandomSource inner_;
  int workingShuffles_;
  int shufflesDone_ = 0;
  std::set<int> positionsDrawn_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool atStartUp = argc > 1 && std::string_view(argv[1]) == "start-up";
  BreakingRandom random(atStartUp ? 0 : 1);
  return RunProgram(argc, argv, &random);
}
