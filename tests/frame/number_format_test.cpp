/*
 * formatNumber prints a single-precision value as the program prints numbers. It puts a blank or
 * minus in front, drops the zero before the point, adds a trailing blank, and keeps at most seven
 * significant digits. Otherwise it switches to E±nn form. numericValue reads only the leading
 * numeric part, clamps overflow to ±FLT_MAX and underflow to 0, and reads inf, nan and hex as 0.
 */
#include "frame/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace glossomat {
namespace {

TEST(NumberFormat, PrintsAsTheProgramPrintsNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  // 1e7 is the first whole number given in E form. 0.0012345 fits in seven places after the point,
  // but 0.001234567 would need nine, so it takes the E form.
  const Case cases[] = {
      {0.0f, " 0 "},
      {12.0f, " 12 "},
      {-3.0f, "-3 "},
      {100.0f, " 100 "},
      {1.5f, " 1.5 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {123.456f, " 123.456 "},
      {1.0f / 3.0f, " .3333333 "},
      {2.0f / 3.0f, " .6666667 "},
      {1234567.0f, " 1234567 "},
      {9999999.0f, " 9999999 "},
      {1e7f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {-2.5e9f, "-2.5E+09 "},
      {1e-7f, " .0000001 "},
      {0.0012345f, " .0012345 "},
      {0.001234567f, " 1.234567E-03 "},
      {1e-8f, " 1E-08 "},
      {FLT_MAX, " 3.402823E+38 "},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
}

TEST(NumberFormat, ReadsTheLeadingNumericPart) {
  struct Case {
    std::string text;
    float value;
  };
  // An unfinished exponent such as "4E" is ignored and leaves 4. Leading zeros in an exponent do
  // not matter: 1E0…02 is 100.
  const Case cases[] = {
      {" 13 ", 13.0f},
      {"13", 13.0f},
      {"   -2.5xyz", -2.5f},
      {"+7", 7.0f},
      {".5", 0.5f},
      {"1E+03", 1000.0f},
      {"1.5e2 apples", 150.0f},
      {"4E", 4.0f},
      {"", 0.0f},
      {"   ", 0.0f},
      {"abc 12", 0.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"1E+99", FLT_MAX},
      {"-1E+99", -FLT_MAX},
      {"1E-99", 0.0f},
      {"1E00000000000000000000002", 100.0f},
      {"inf", 0.0f},
      {"nan", 0.0f},
      {"0x1A", 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(numericValue(c.text), c.value) << "text '" << c.text << "'";
}

TEST(NumberFormat, HugeNumbersReadClampedWithoutTrouble) {
  // 200000 nines overflow to FLT_MAX, and a 1 after 200000 zeros underflows to 0, both without
  // error.
  EXPECT_EQ(numericValue(std::string(200000, '9')), FLT_MAX);
  EXPECT_EQ(numericValue("0." + std::string(200000, '0') + "1"), 0.0f);
}

}  // namespace
}  // namespace glossomat
