/*
 * Reports rejected indexes, card values and hand categories alike.
 */
#include "indexed_array.h"

#include <stdexcept>
#include <string>

void ThrowIndexOutOfRange(long long index, int first, int last) {
  // Deck[53] reports index 53 and range 1..52.
  throw std::out_of_range("index " + std::to_string(index) + " is outside the range " +
                          std::to_string(first) + ".." + std::to_string(last));
}
