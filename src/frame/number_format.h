#pragma once
// Numbers as the program prints them on the screen and into text files.
#include <string>
#include <string_view>

namespace glossomat {

// A blank (or '-' for a negative value), the shortest digits with at most seven significant
// digits, and one trailing blank. Fixed-point when seven digits suffice (123, .5, .0000001),
// otherwise exponent form (1E+07, 1.234568E+07, 1E-08).
std::string formatNumber(float value);

// The leading numeric part of a text, as a line of a number file is read: blanks are
// skipped, then an optional sign, digits with an optional point and an optional exponent.
// A text without a number gives 0; a value beyond the single-precision range is clamped.
float numericValue(std::string_view text);

}  // namespace glossomat
