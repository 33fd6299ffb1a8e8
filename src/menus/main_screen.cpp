/*
 * Runs the main screen: a loop that polls keyboard, mouse and ticker on each pass, then turns a
 * key into opening a menu, browsing the word store or leaving, and redraws the current pair in the
 * two word boxes. startMainScreen runs first and resets the options, limits, current word and
 * mouse state the loop reads. The current pair is program.main.currentWord, moved by the arrow
 * keys.
 */
#include "menus/main_screen.h"

#include <string_view>

#include "frame/mouse.h"
#include "help/help.h"
#include "input/keys.h"
#include "input/mouse_poll.h"
#include "input/pointer.h"
#include "menus/menu_bar.h"
#include "quiz/hidden_word.h"
#include "quiz/word_boxes.h"
#include "screen/ticker.h"

namespace glossomat {

namespace {

// The options a fresh main screen starts with: item 2 of "Sprache", "Wort" and "Abfrage".
constexpr int InitialOption = 4;

void startMainScreen(Program& program) {
  MainScreenState& main = program.main;
  // InitialOption 4 is bit 2, so item 2 of menus 2 to 4 starts ticked; menus 0, 1 and 5 start with
  // no bits set.
  main.menuSelection = {0, 0, InitialOption, InitialOption, InitialOption, 0};
  main.timeLimitSeconds = 0;
  main.countLimit = 0;
  program.letterTableShown = 0;
  buildMenuTable(program);
  drawMenuBar(program);
  drawWordBoxes(program);
  program.machine.screen.resetPalette();
  main.currentWord = 0;
  program.mouseActive = 0;
  mousePointer(program, PointerReset);
}

// Alt plus a menu's letter stands for the letter itself.
void altKeyToLetter(Program& program) {
  // Alt combinations get their letter as keyText, so the hotkey lookup in runMainScreen opens the
  // same menu as the letter.
  switch (program.keyCode) {
    case key::AltL:
      program.keyText = "L";
      break;
    case key::AltW:
      program.keyText = "W";
      break;
    case key::AltA:
      program.keyText = "A";
      break;
    case key::AltS:
      program.keyText = "S";
      break;
    case key::AltM:
      program.keyText = "M";
      break;
    case key::AltH:
      program.keyText = "H";
      break;
    default:
      break;
  }
}

bool pairEmpty(const Program& program, int index) {
  return program.foreignWords[index].empty() && program.germanWords[index].empty();
}

void showCurrentPair(Program& program) {
  Screen& s = program.machine.screen;
  s.fillBox(LeftWordBoxInner.x1, LeftWordBoxInner.y1, LeftWordBoxInner.x2, LeftWordBoxInner.y2, 0);
  s.fillBox(RightWordBoxInner.x1, RightWordBoxInner.y1, RightWordBoxInner.x2, RightWordBoxInner.y2, 0);
  showWordRight(program, program.germanWords[program.main.currentWord]);
  showWordLeft(program, program.foreignWords[program.main.currentWord]);
}

}  // namespace

void runMainScreen(Program& program) {
  startMainScreen(program);
  MainScreenState& main = program.main;
  const std::string_view hotkeys = MenuHotkeys;
  for (;;) {
    program.helpTopic = helpTopics::MainScreen;
    program.keyText = program.machine.inkey();
    program.keyCode = 0;
    pollMouse(program);
    if (program.mouseActive == 1) updatePointer(program, pointerRequest::Track);
    stepTicker(program, TickerStep);
    // An empty keyText means no key: mouse poll and ticker step still run on every pass, and the
    // rest of the loop waits for a key.
    if (program.keyText.empty()) continue;

    readKeyCode(program);
    if (program.keyCode == key::F1) showHelp(program, program.helpTopic);
    if (program.mouseActive == 1) {
      mousePointer(program, PointerHide);
      program.mouseActive = 0;
    }
    altKeyToLetter(program);
    if (program.keyCode > key::Extended && !program.keyText.empty()) {
      // The letter's position in MenuHotkeys is the menu index, so the first hotkey opens menu 0.
      const auto letter = hotkeys.find(program.keyText);
      if (letter != std::string_view::npos) openMenu(program, static_cast<int>(letter));
    }

    switch (program.keyCode) {
      case key::Esc:
        return;
      case key::Left:
      case key::Up:
        if (main.currentWord > 0) --main.currentWord;
        break;
      case key::Down:
      case key::Right:
        // Browsing stops at the last loaded pair and at the end of the store.
        if (main.currentWord + 1 < StoreSize && !pairEmpty(program, main.currentWord + 1)) ++main.currentWord;
        break;
      case key::AltB:
        updatePointer(program, pointerRequest::Animate);
        break;
      default:
        break;
    }
    // Every key, handled or not, ends with the hidden-word check and a full redraw of the current
    // pair.
    checkHiddenWord(program);
    showCurrentPair(program);
  }
}

}  // namespace glossomat
