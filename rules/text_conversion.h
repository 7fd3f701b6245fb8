#pragma once

#include <cstdint>
#include <string>

// The decimal text of a 16-bit integer: no leading blank, no leading zero,
// a minus sign only for negative numbers ("7", "10", "-3").
std::string DecimalText(std::int16_t value);

// The one-character string whose single byte is the given code of the
// single-byte character set, 0..255. Any other code raises
// std::invalid_argument.
std::string CharFromCode(int code);
