#include "menus/dispatch.h"

#include <string>
#include <string_view>

#include "game/maze_game.h"
#include "help/help.h"
#include "input/keyboard_adaptation.h"
#include "input/keys.h"
#include "input/letter_table.h"
#include "lessons/chooser.h"
#include "lessons/editor.h"
#include "menus/menu_bar.h"
#include "menus/statistics_screen.h"
#include "menus/title_box.h"
#include "quiz/quiz_run.h"
#include "screen/ticker.h"

namespace glossomat {

namespace {

constexpr int LessonMenu = 0;
constexpr int ModeMenu = 1;
constexpr int HelpMenu = 5;

// Types a limit into the item's line of the open menu: digits up to maxDigits, Backspace,
// Enter to take it, ESC to give up. A limit of 0 switches the option off again.
int promptNumber(Program& program, int& selection, std::string_view label, int maxDigits, int item, int mx) {
  Screen& s = program.machine.screen;
  s.setColour(15);
  std::string typed;
  int result = 0;
  for (;;) {
    s.locate(item + 2, mx / Screen::CellWidth + 2);
    s.print((std::string(label) + typed + "_                 ").substr(0, 18));
    s.newLine();
    waitKeyOrClick(program);
    if (program.keyCode == key::Esc) {
      result = 0;
      break;
    }
    if (program.keyCode == key::Enter) {
      result = typed.empty() ? 0 : std::stoi(typed);
      selection |= option::Limit;
      break;
    }
    const bool digit = program.keyText.size() == 1 && program.keyText[0] >= '1' && program.keyText[0] <= '9';
    if (static_cast<int>(typed.size()) < maxDigits && (digit || program.keyCode == '0'))
      typed += program.keyText;
    if (program.keyCode == key::Backspace && !typed.empty()) typed.pop_back();
  }
  if (result == 0) selection ^= option::Limit;
  return result;
}

// Items 1 and 2 of an option menu tick one of the pair, the other is cleared.
void choosePair(int& selection, int item) {
  selection = (selection & option::ClearPair) ^ (1 << item);
}

// "Lektion eingeben": the editor works in the word boxes with the menu bar gone. Editions
// with Cyrillic letters show the letter table, which reaches down into the ticker line.
void editLessonCommand(Program& program) {
  Screen& screen = program.machine.screen;
  const bool letterTable = program.edition.cyrillicGlyphs;
  closeMenu(program);
  if (letterTable) stepTicker(program, TickerSave);
  screen.fillBox(1, 1, 640, 18, 0);
  if (letterTable) drawLetterTable(program);
  editLesson(program);
  screen.fillBox(1, 180, 640, 349, 0);
  program.letterTableShown = 0;
  program.keyCode = 0;
  program.keyText.clear();
  drawMenuBar(program);
  if (letterTable) stepTicker(program, TickerRestore);
}

ItemOutcome lessonItem(Program& program, int item) {
  const int items = menuItemCount(program, LessonMenu);
  if (item == items) {
    // "Ende": the main screen ends the program with the menu still on screen.
    program.keyText = "\x1b";
    program.keyCode = key::Esc;
    return ItemOutcome::Back;
  }
  // "Russ. Tastatur", the item before "Ende" where the edition has a keyboard map. Not
  // during an answer: its box would draw over the quiz screen.
  if (program.edition.hasKeyboardMap && item == items - 1 && !program.quiz.runActive) {
    closeMenu(program);
    adaptKeyboard(program);
    return ItemOutcome::Redraw;
  }
  // The editor and the chooser not during an answer: they would change the store under the
  // running quiz and draw over its screen.
  if (item == 1 && !program.quiz.runActive) {
    editLessonCommand(program);
    return ItemOutcome::Back;
  }
  if (item == 2 && !program.quiz.runActive) {
    chooseLesson(program);  // closes the menu itself
    return ItemOutcome::Back;
  }
  closeMenu(program);
  return ItemOutcome::Back;
}

ItemOutcome modeItem(Program& program, int item) {
  // A menu opened from the bar during an answer: another run, the statistics screen or the
  // game would draw over the quiz screen and leave it disturbed, so they only close the menu.
  if (program.quiz.runActive) {
    closeMenu(program);
    return ItemOutcome::Back;
  }
  switch (item) {
    case 1:
      closeMenu(program);
      if (!lessonLoaded(program)) chooseLesson(program);
      startQuizRun(program);
      return ItemOutcome::Back;
    case 2:
      closeMenu(program);
      showStatistics(program);
      return ItemOutcome::Redraw;
    default:
      // The game asks words of the lesson: without one the chooser comes first, unless the
      // hidden mode is on.
      if (program.gameCheatMode == 0 && !lessonLoaded(program))
        chooseLesson(program);
      else
        closeMenu(program);
      if (!lessonLoaded(program)) {
        program.keyCode = 0;
        program.keyText.clear();
        return ItemOutcome::Back;
      }
      program.machine.screen.fillBox(1, 1, 640, 18, 0);  // the menu bar goes while it lasts
      runMazeGame(program);
      program.keyCode = 0;
      program.keyText.clear();
      drawMenuBar(program);
      return ItemOutcome::Back;
  }
}

}  // namespace

ItemOutcome executeItem(Program& program, int m, int item, int mx) {
  auto& selection = program.main.menuSelection;
  switch (m) {
    case LessonMenu:
      return lessonItem(program, item);
    case ModeMenu:
      return modeItem(program, item);
    case LanguageMenu:
      selection[LanguageMenu] = 1 << item;
      return ItemOutcome::Redraw;
    case WordMenu:
    case QueryMenu: {
      int& sel = selection[m];
      if (item == 1 || item == 2) {
        choosePair(sel, item);
      } else if (item == 3) {
        sel ^= option::Limit;
        if (sel & option::Limit) {
          if (m == WordMenu)
            program.main.timeLimitSeconds =
                promptNumber(program, sel, "  Sekunden: ", SecondsDigits, item, mx);
          else
            program.main.countLimit = promptNumber(program, sel, "  Anzahl: ", CountDigits, item, mx);
        }
      } else if (item == 4 && m == WordMenu) {
        sel ^= option::Capitals;
      }
      return ItemOutcome::Redraw;
    }
    case HelpMenu:
      if (item == 1) {
        showHelp(program, helpTopics::Menu);
        return ItemOutcome::Redraw;
      }
      closeMenu(program);
      showTitleBox(program);
      return ItemOutcome::Back;
    default:
      return ItemOutcome::Back;
  }
}

}  // namespace glossomat
