#pragma once
// The statistics file: the counts of all earlier runs, one number per line.
#include <string>

#include "frame/program.h"

namespace glossomat {

// Slots of totalCounts and todayCounts.
namespace countSlot {
constexpr int Unused = 0;
constexpr int Asked = 1;
constexpr int Right = 2;
constexpr int AlmostRight = 3;
constexpr int Wrong = 4;
}  // namespace countSlot

std::string statisticsFileName(const Program& program);

// Prints "HISCORE... " and fills totalCounts from the file, then "geladen." or "ungültig.".
void loadStatistics(Program& program);

// Writes totalCounts + todayCounts slot by slot. Failures are not reported; the file is
// replaced only when the new one was written completely.
void saveStatistics(Program& program);

}  // namespace glossomat
