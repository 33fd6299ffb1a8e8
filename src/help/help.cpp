#include "help/help.h"

#include <array>
#include <string>
#include <vector>

#include "frame/mouse.h"
#include "frame/program.h"
#include "frame/trap.h"
#include "platform/cp437.h"
#include "screen/text_output.h"
#include "screen/ticker.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

constexpr int HelpChannel = 16;  // leaves a file open on channel 1 alone
constexpr int MaxLines = 12;
constexpr int TextColour = 15;    // shows 7 on the grey-8 fill
constexpr int MessageColour = 6;  // shows 14 on the grey-8 fill

int floorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Waits until a key has been read (and dropped) or a mouse button is down.
void waitAnyInput(Program& program, bool ticker) {
  for (;;) {
    if (ticker) stepTicker(program, TickerStep);
    const bool key = !program.machine.inkey().empty();
    const int buttons = mouseButtons(program);
    if (key || buttons != 0) return;
  }
}

// Reads the topic's text and shows it; false when the file has no such topic.
bool showTopic(Program& program, int topic) {
  Files& files = program.machine.files;
  const std::string search = "@" + std::to_string(topic);
  std::string line;
  while (!files.eof(HelpChannel)) {
    if (trap(program, files.readLine(HelpChannel, line)) > 0) return false;
    if (line != search) continue;

    std::array<std::string, MaxLines + 1> text{};
    int m = 1;
    for (; m <= MaxLines; ++m) {
      if (files.eof(HelpChannel)) break;
      if (trap(program, files.readLine(HelpChannel, line)) > 0) break;
      if (line.starts_with('@')) break;
      text[static_cast<std::size_t>(m)] = line;
    }
    // Centred between rows 9 and 21; twelve lines start one row higher.
    const int top = floorDiv(MaxLines - m, 2);
    Screen& screen = program.machine.screen;
    for (int k = 1; k <= m; ++k) {
      screen.locate(k + 9 + top, 16);
      if (k <= MaxLines) printColoured(program, text[static_cast<std::size_t>(k)], TextColour);
    }
    // The Russian edition keeps the ticker still while its letter table is up.
    const bool ticker = program.edition.id != EditionId::Russian || program.letterTableShown == 0;
    waitAnyInput(program, ticker);
    return true;
  }
  return false;
}

}  // namespace

void showHelp(Program& program, int topic) {
  Screen& screen = program.machine.screen;
  Files& files = program.machine.files;
  if (program.mouseActive == 1) mousePointer(program, PointerHide);

  std::vector<Word> save(static_cast<std::size_t>(imageWords(451, 205)));
  screen.grab(100, 100, 550, 304, save);
  screen.fillBox(104, 101, 542, 301, 0);
  drawTitledFrame(program, 110, 122, 430, 174, 8, std::string_view("Hilfe:"));

  armTrap(program);
  files.close(HelpChannel);
  std::string message;
  if (trap(program, files.open(HelpChannel, program.languageWord + ".hlp", FileMode::Input)) > 0) {
    message = cp437("Die Hilfedatei fehlt!");
  } else if (!showTopic(program, topic)) {
    message = cp437("Zu diesem Punkt (") + std::to_string(topic) + cp437(") gibt es keine Hilfe.");
  }
  if (!message.empty()) {
    screen.locate(14, floorDiv(80 - static_cast<int>(message.size()), 2) + 2);
    printColoured(program, message, MessageColour);
    waitAnyInput(program, false);
  }
  disarmTrap(program);

  files.close(HelpChannel);
  screen.put(100, 100, save, PutMode::Copy);
  program.keyText.clear();
  if (program.mouseActive == 1) mousePointer(program, PointerShow);
}

}  // namespace glossomat
