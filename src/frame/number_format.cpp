#include "frame/number_format.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace glossomat {

std::string formatNumber(float value) {
  if (std::isnan(value)) value = 0.0f;
  if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;

  std::string out = value < 0 ? "-" : " ";
  if (value == 0.0f) return out + "0 ";

  // Seven significant digits, then the trailing zeros dropped.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(value)));
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  int exponent = std::atoi(p + 1);  // value = d.dddddd * 10^exponent
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  if (exponent >= 0 && exponent < 7) {
    // Whole part of exponent + 1 digits, the rest after the point.
    const int whole = exponent + 1;
    if (count <= whole) {
      out += digits + std::string(whole - count, '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else if (exponent < 0 && (-exponent - 1) + count <= 7) {
    out += "." + std::string(-exponent - 1, '0') + digits;
  } else {
    out += digits.substr(0, 1);
    if (count > 1) out += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
  return out + " ";
}

float numericValue(std::string_view text) {
  // Gather the numeric part first (blanks dropped) so that a huge or odd line costs one
  // pass and the conversion sees nothing but a plain number.
  std::string number;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };

  skipBlanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool anyDigit = false;
  for (;; ++i) {
    skipBlanks();
    if (!isDigit(i)) break;
    number += text[i];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += '.';
    for (++i;; ++i) {
      skipBlanks();
      if (!isDigit(i)) break;
      number += text[i];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0f;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    // Leading zeros dropped, and a long run of digits only pushes the value out of range:
    // a few digits are enough.
    bool significant = false;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
      if (text[j] != '0') significant = true;
      if (significant && exponent.size() < 8) exponent += text[j];
    }
    number += exponent;
  }

  double value = std::strtod(number.c_str(), nullptr);
  if (std::isnan(value)) return 0.0f;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace glossomat
