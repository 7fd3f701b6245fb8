/*
 * Makes the rank and suit strings that FillTables stores.
 */
#include "text_conversion.h"

#include <stdexcept>

std::string DecimalText(std::int16_t value) {
  return std::to_string(value);
}

std::string CharFromCode(int code) {
  if (code < 0 || code > 255) {
    throw std::invalid_argument("character code " + std::to_string(code) +
                                " is outside the range 0..255");
  }
  // Code 170 becomes the single byte 0xAA, even where char is signed.
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}
