// The real program with a generator that breaks once the window is up: the
// start-up shuffle works, and the next shuffle (Deal New Game) draws deck
// position 53, a fault that nothing catches.

#include <cmath>
#include <set>

#include "program.h"
#include "random_source.h"

namespace {

class BreaksAfterFirstShuffle final : public RandomSource {
 public:
  void Reseed() override { inner_.Reseed(); }
  float NextRandom() override {
    // A shuffle ends once every position has been drawn; the same
    // position-from-value rule as the shuffle's tells which one was.
    if (positionsDrawn_.size() == 52) return 1.0f;
    const float value = inner_.NextRandom();
    positionsDrawn_.insert(static_cast<int>(std::floor(value * 52.0)) + 1);
    return value;
  }

 private:
  ClockRandomSource inner_;
  std::set<int> positionsDrawn_;
};

}  // namespace

int main(int argc, char** argv) {
  BreaksAfterFirstShuffle random;
  return RunProgram(argc, argv, &random);
}
