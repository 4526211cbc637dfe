#pragma once

#include <string_view>

// Decimal numbers in the text records of this folder, read as the C library's atoi reads them
// (leading white space, an optional sign, digits, anything after ignored; 0 for no number), except
// that a number beyond the int range is held at the range's end instead of being undefined.
namespace DecimalField {
int Parse(std::string_view text);
}
