/*
 * Draws a framed grey box with eight fixed labels and two columns of counts, for slots 1 to 4.
 * Rows 15 to 18 show totalCounts plus todayCounts, and rows 20 to 23 show todayCounts alone, each
 * right-aligned at column 50 by statisticsNumber. The ticker is saved before drawing. After a key
 * or click, the area is blanked and the ticker restored.
 */
#include "menus/statistics_screen.h"

#include <string_view>

#include "frame/number_format.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "screen/text_output.h"
#include "screen/ticker.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

constexpr int NumberColumn = 50;
constexpr int NumberWidth = 6;
constexpr int LabelColour = 15;  // white on black shows as 15 XOR 7 = 8 on the grey box
constexpr int NumberColour = 6;

struct Label {
  int row;
  int column;
  const char* text;
};

void printAt(Program& program, int row, int column, std::string_view text, int colour) {
  program.machine.screen.locate(row, column);
  printColoured(program, text, colour);
}

}  // namespace

// Blanks are trimmed from formatNumber's text, which is then left-padded to six characters or cut
// to its last six. " 42 " gives "    42", "1234567" gives "234567", and an all-blank text gives
// six blanks.
std::string statisticsNumber(float value) {
  std::string text = formatNumber(value);
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  text = first == std::string::npos ? std::string{} : text.substr(first, last - first + 1);
  if (text.size() < NumberWidth) text.insert(0, NumberWidth - text.size(), ' ');
  return text.substr(text.size() - NumberWidth);
}

void showStatistics(Program& program) {
  static const Label labels[] = {
      {15, 20, "        Insgesamt abgefragt:"}, {16, 30, "    davon richtig:"},
      {17, 30, "     fast richtig:"},           {18, 30, "           falsch:"},
      {20, 20, "            Heute abgefragt:"}, {21, 30, "    davon richtig:"},
      {22, 30, "     fast richtig:"},           {23, 30, "           falsch:"},
  };

  stepTicker(program, TickerSave);
  drawTitledFrame(program, 160, 185, 320, 142, 7, std::string_view(cp437("ERFOLGSÜBERSICHT")));
  for (const Label& label : labels) printAt(program, label.row, label.column, label.text, LabelColour);
  // Row slot + 14 puts slot 1 on row 15, beside "Insgesamt abgefragt".
  for (int slot = 1; slot <= 4; ++slot)
    printAt(program, slot + 14, NumberColumn,
            statisticsNumber(program.totalCounts[slot] + program.todayCounts[slot]), NumberColour);
  for (int slot = 1; slot <= 4; ++slot)
    printAt(program, slot + 19, NumberColumn, statisticsNumber(program.todayCounts[slot]), NumberColour);

  waitKeyOrClick(program);
  // Colour 0 blanks the box's area once the wait has ended.
  program.machine.screen.fillBox(140, 158, 540, 334, 0);
  stepTicker(program, TickerRestore);
}

}  // namespace glossomat
