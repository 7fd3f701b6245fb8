// The real program dealing chosen hands, so that an end-to-end run knows
// which cards it will see: each argument is the first hand of one shuffle in
// turn, the start-up's first, as five cards like "8S 8H KC TD AS". Every
// other card keeps its placement order from deck position 6 on, so a trade
// of slot k brings the k-th of 2S 2H 2C 2D 3S ... that the hand lacks.

#include <cstdio>
#include <exception>

#include "program.h"
#include "rigged_random.h"
#include "test_cards.h"

int main(int argc, char** argv) {
  RiggedRandom random;
  try {
    for (int i = 1; i < argc; ++i) random.Queue(HandFromText(argv[i]));
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "rigged_program: %s\n", fault.what());
    return 2;
  }
  // The hands are this program's own arguments, not the toolkit's.
  int toolkitArgc = 1;
  return RunProgram(toolkitArgc, argv, &random);
}
