/*
 * Draws the two titled word boxes with their emblems and writes one side of a pair into a box.
 * showWord splits the text into rows at "@", starting at row 5 in column 5 or 45. It breaks an
 * over-long piece at its first blank and stops after five rows. The left box goes through
 * printCells, so Cyrillic glyphs can appear there; the right box uses the plain print.
 */
#include "quiz/word_boxes.h"

#include <string>

#include "frame/program.h"
#include "platform/cp437.h"
#include "screen/text_output.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

constexpr int MaxRowChars = 30;
constexpr int MaxRows = 5;

enum class Box { Left, Right };

void showWord(Program& program, std::string_view text, Box box) {
  Screen& screen = program.machine.screen;
  std::string rest(text);
  const int column = box == Box::Left ? 5 : 45;
  screen.locate(5, column);
  screen.setColour(7);
  int lines = 0;
  for (;;) {
    std::size_t p = 0;
    const auto at = rest.find('@');
    // An "@" at index 30 or later counts as absent for this row, so the row is judged by its
    // length alone.
    if (at == std::string::npos || at + 1 > MaxRowChars) {
      if (rest.size() <= MaxRowChars) {
        p = rest.size();
      } else {
        // A long text breaks after its first blank, wherever that lies; without one it
        // cannot be shown at all.
        const auto blank = rest.find(' ');
        if (blank == std::string::npos) return;
        p = blank + 1;
      }
    } else {
      p = at + 1;
      // The "@" becomes a blank that ends the printed row; "to eat@to dine" prints "to eat " and
      // then "to dine".
      rest[at] = ' ';
    }
    // The row is wherever the previous line end left the cursor.
    screen.locate(screen.cursorRow(), column);
    // The count is checked before printing, so a sixth row is never written.
    if (++lines > MaxRows) return;
    if (box == Box::Left)
      printCells(program, std::string_view(rest).substr(0, p));
    else
      screen.print(std::string_view(rest).substr(0, p));
    screen.newLine();
    rest.erase(0, p);
    // Stops when only blanks remain, so a trailing "@" adds no empty row.
    if (rest.find_first_not_of(' ') == std::string::npos) return;
  }
}

}  // namespace

void drawForeignEmblem(Program& program) {
  Screen& screen = program.machine.screen;
  // The Russian edition gets three horizontal bands in colours 15, 1 and 4; every other edition
  // gets a blue box crossed by red lines.
  if (program.edition.id == EditionId::Russian) {
    screen.fillBox(289, 35, 309, 38, 15);
    screen.fillBox(289, 39, 309, 42, 1);
    screen.fillBox(289, 43, 309, 46, 4);
    return;
  }
  screen.fillBox(289, 35, 309, 46, 1);
  screen.line(290, 35, 309, 45, 4);
  screen.line(289, 35, 309, 46, 4);
  screen.line(290, 45, 309, 35, 4);
  screen.line(289, 46, 309, 36, 4);
  screen.fillBox(298, 35, 300, 46, 4);
  screen.fillBox(289, 40, 309, 41, 4);
}

void drawGermanEmblem(Program& program) {
  Screen& screen = program.machine.screen;
  screen.fillBox(330, 35, 350, 38, 0);
  screen.fillBox(330, 39, 350, 42, 4);
  screen.fillBox(330, 43, 350, 46, 6);
}

void drawWordBoxes(Program& program) {
  drawTitledFrame(program, 10, 50, 300, 100, 0, std::string_view(program.edition.foreignBoxTitle));
  drawTitledFrame(program, 330, 50, 300, 100, 0, cp437("Deutsch:"));
  drawForeignEmblem(program);
  drawGermanEmblem(program);
}

void showWordLeft(Program& program, std::string_view text) {
  showWord(program, text, Box::Left);
}

void showWordRight(Program& program, std::string_view text) {
  showWord(program, text, Box::Right);
}

}  // namespace glossomat
