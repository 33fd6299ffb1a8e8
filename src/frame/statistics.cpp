/*
 * Reads and writes the .hsc file named after the language word, one number line per count slot in
 * slot order, each group under the failure trap so that failures end up in errorFlag.
 */
#include "frame/statistics.h"

#include "frame/number_format.h"
#include "frame/trap.h"
#include "platform/cp437.h"

namespace glossomat {

std::string statisticsFileName(const Program& program) {
  return program.languageWord + ".hsc";
}

void loadStatistics(Program& program) {
  Screen& screen = program.machine.screen;
  Files& files = program.machine.files;
  screen.print("HISCORE... ");

  armTrap(program);
  files.close(1);
  trap(program, files.open(1, statisticsFileName(program), FileMode::Input));
  for (float& total : program.totalCounts) {
    // Slots past the file's end keep what totalCounts held before.
    if (files.eof(1)) continue;
    std::string line;
    if (trap(program, files.readLine(1, line)) == 0) total = numericValue(line);
  }
  files.close(1);
  disarmTrap(program);

  screen.print(program.errorFlag != 0 ? cp437("ungültig.") : "geladen.");
  screen.newLine();
}

void saveStatistics(Program& program) {
  Files& files = program.machine.files;
  armTrap(program);
  files.close(1);
  trap(program, files.open(1, statisticsFileName(program), FileMode::Output));
  for (int slot = 0; slot < 5; ++slot)
    trap(program, files.writeLine(1, formatNumber(program.totalCounts[slot] + program.todayCounts[slot])));
  trap(program, files.close(1));
  disarmTrap(program);
}

}  // namespace glossomat
