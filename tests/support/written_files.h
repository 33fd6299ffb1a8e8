#pragma once
// What the files the program writes must look like, whatever happened before: each check
// returns the first thing wrong, empty when the file is well-formed. Plain functions, so the
// fuzz targets use them too.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glossomat {

// A lesson written under `name` (as it stands in the folder, e.g. "UNIT7.VOC"): the header is
// the name in capitals, every line ends with CR LF, every pair line holds "_", at most 1001.
std::string lessonFileProblem(std::string_view name, std::string_view bytes);

// A keyboard map: empty (created at start-up when missing) or 256 entries, each a letter's
// glyph (0-32, 50-82) or 255; keys below code 33 are never mapped, and a key whose code is a
// letter's own (156-188, 206-238) types only that letter.
std::string keyboardMapProblem(std::string_view bytes);

// The statistics file: five lines, each a number as the program prints numbers (a blank or
// minus sign, the digits, a blank), CR LF after each.
std::string statisticsProblem(std::string_view bytes);
// The five values of a well-formed statistics file.
std::optional<std::array<double, 5>> statisticsValues(std::string_view bytes);

}  // namespace glossomat
