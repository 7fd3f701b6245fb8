/*
 * Turns a failed ToInt16 range test into a std::overflow_error.
 */
#include "checked_int16.h"

#include <stdexcept>
#include <string>

void ThrowInt16Overflow(double value) {
  // 40000 prints as 40000.000000, since the value is a double.
  throw std::overflow_error("overflow: " + std::to_string(value) +
                            " does not fit a 16-bit signed integer");
}
