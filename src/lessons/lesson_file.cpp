/*
 * Loads and saves lessons as text files on channel 1: a header line, then one pair per line, split
 * at the first "_" into the parallel foreign and German word arrays. loadLessonAtStart skips the
 * header and hands the open channel to readLessonPairs, which calls splitPairLine for each line.
 * writeLessonFile does the reverse. Both arm the trap before their file calls; only the save
 * disarms it.
 */
#include "lessons/lesson_file.h"

#include "frame/number_format.h"
#include "frame/trap.h"

namespace glossomat {

void splitPairLine(const std::string& line, std::string& foreign, std::string& german) {
  // For "ABC_DEF_G" the cut is 3: foreign "ABC", German "DEF_G".
  auto cut = line.find('_');
  if (cut == std::string::npos) {
    foreign = line;
    german.clear();
  } else {
    foreign = line.substr(0, cut);
    german = line.substr(cut + 1);
  }
}

int readLessonPairs(Program& program, int channel) {
  Files& files = program.machine.files;
  int index = 0;
  std::string line;
  // Reading stops at end of file or once MaxPairs slots are filled; any further lines stay unread.
  while (!files.eof(channel) && index < MaxPairs) {
    if (trap(program, files.readLine(channel, line)) != 0) break;
    splitPairLine(line, program.foreignWords[index], program.germanWords[index]);
    ++index;
  }
  return index;
}

bool loadLessonAtStart(Program& program, const std::string& pathAsTyped) {
  Machine& m = program.machine;
  m.screen.print("VOKABELN... ");
  armTrap(program);
  m.files.closeAll();
  trap(program, m.files.open(1, pathAsTyped.empty() ? program.lessonName : pathAsTyped, FileMode::Input));
  if (program.errorFlag != 0) {
    m.screen.print(program.lessonName + " HET!");
    m.screen.newLine();
    m.beep();
    m.waitKey();
    return false;
  }
  std::string header;
  // The header is read only to move past it; its content is never checked.
  trap(program, m.files.readLine(1, header));
  program.startupPairCount = readLessonPairs(program, 1);
  m.files.close(1);
  m.screen.print("geladen:" + formatNumber(static_cast<float>(program.startupPairCount)));
  m.screen.newLine();
  return true;
}

void writeLessonFile(Program& program, const std::string& baseName) {
  Files& files = program.machine.files;
  program.lessonName = baseName + ".VOC";
  std::string header = program.lessonName;
  // The header is written in capitals, whatever case baseName has.
  for (char& c : header)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');

  armTrap(program);
  files.close(1);
  trap(program, files.open(1, program.lessonName, FileMode::Output));
  trap(program, files.writeLine(1, header));
  for (int i = 0; i < StoreSize; ++i) {
    const std::string& foreign = program.foreignWords[i];
    const std::string& german = program.germanWords[i];
    // Pairs with both words empty are left out, so gaps in the store close up when the file is
    // read back, since reading fills indices one after another.
    if (foreign.empty() && german.empty()) continue;
    trap(program, files.writeLine(1, foreign + "_" + german));
  }
  trap(program, files.close(1));
  disarmTrap(program);
}

}  // namespace glossomat
