#include "app/startup.h"

#include "frame/keyboard_map_file.h"
#include "frame/mouse.h"
#include "frame/program.h"
#include "frame/statistics.h"
#include "frame/trap.h"
#include "lessons/lesson_file.h"
#include "menus/main_screen.h"
#include "platform/cp437.h"
#include "screen/glyph_set.h"
#include "sound/effects.h"

namespace glossomat {

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;

// Back to the text mode; nothing is written.
void shutdown(Program& program) {
  program.machine.files.closeAll();
  program.machine.textMode();
}

// The command tail without its leading blanks.
std::string trimmedTail(std::string tail) {
  auto first = tail.find_first_not_of(' ');
  tail.erase(0, first == std::string::npos ? tail.size() : first);
  return tail;
}

// The command tail as the program sees it: leading blanks removed, a-z raised.
std::string normalisedTail(std::string tail) {
  tail = trimmedTail(std::move(tail));
  for (char& c : tail)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return tail;
}

void prepareTicker(Program& program) {
  Machine& m = program.machine;
  armTrap(program);
  m.screen.print("INFO... ");
  program.ticker.tickerText = program.edition.tickerText;
  if (!program.ticker.tickerText.empty()) {
    program.ticker.tickerText += std::string(40, ' ');
    program.ticker.savedLineImage.assign(10001, 0);
  }
  m.files.close(1);
  disarmTrap(program);
  m.screen.print(program.errorFlag != 0 ? cp437("ungültig.") : "geladen.");
  m.screen.newLine();
}

// A key typed while the progress lines appeared holds the screen until the next key; ESC
// then ends the program. Returns false for ESC.
bool startupPause(Program& program) {
  Machine& m = program.machine;
  if (!m.inkey().empty()) m.waitKey();
  return m.inkey() != "\x1b";
}

enum class LoadResult { Run, Ended, Failed };

LoadResult load(Program& program, std::string commandTail) {
  Machine& m = program.machine;

  armTrap(program);
  trap(program, m.graphicsMode());
  disarmTrap(program);
  if (program.errorFlag > 0) {
    m.terminalPrint("\n");
    m.terminalPrint(cp437("Leider läßt sich der benötigte Bildschirmmodus nicht einstellen.\n"));
    m.terminalPrint(cp437("Das Programm läuft auf EGA/VGA mit 640x350 Punkten und 16 Farben.\n"));
    m.printDisplayFailure();
    playEffect(program, effect::Key);
    return LoadResult::Failed;  // the display mode was never changed
  }

  mousePointer(program, PointerReset);
  prepareGlyphSlots(program);
  if (!loadGlyphSet(program)) {
    shutdown(program);
    return LoadResult::Failed;
  }

  program.lessonName = normalisedTail(commandTail);
  if (program.lessonName.find('?') != std::string::npos) {
    shutdown(program);
    std::string banner = program.edition.bannerTitle + "\n";
    for (int i = 0; i < program.edition.bannerEmptyLines; ++i) banner += "\n";
    m.terminalPrint(banner);
    return LoadResult::Ended;
  }

  // Saves of an earlier run that was killed left their unfinished new files behind.
  m.files.removeLeftoverTemporaries();

  // The lesson is looked for under its name as typed first; the name shown and saved under
  // stays the one in capitals.
  if (!program.lessonName.empty() && !loadLessonAtStart(program, trimmedTail(std::move(commandTail)))) {
    shutdown(program);
    return LoadResult::Failed;
  }
  if (program.edition.hasKeyboardMap) loadKeyboardMap(program);
  loadStatistics(program);
  prepareTicker(program);

  if (!startupPause(program)) {
    shutdown(program);
    return LoadResult::Ended;
  }
  m.screen.clear();
  return LoadResult::Run;
}

}  // namespace

int runProgram(Machine& machine, const Edition& edition, std::string commandTail) {
  Program program(machine, edition);

  // Closing the window while loading ends the program without writing anything.
  try {
    switch (load(program, std::move(commandTail))) {
      case LoadResult::Run:
        break;
      case LoadResult::Ended:
        return ExitOk;
      case LoadResult::Failed:
        return ExitFailed;
    }
  } catch (const QuitRequest&) {
    shutdown(program);
    return ExitOk;
  }

  // Closing the window on the main screen ends the program as "Ende" does.
  try {
    runMainScreen(program);
  } catch (const QuitRequest&) {
  }
  saveStatistics(program);
  shutdown(program);
  return ExitOk;
}

}  // namespace glossomat
