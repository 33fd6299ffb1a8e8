#include "lessons/chooser.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "frame/mouse.h"
#include "frame/number_format.h"
#include "frame/trap.h"
#include "help/help.h"
#include "input/keys.h"
#include "lessons/lesson_file.h"
#include "menus/menu_bar.h"
#include "platform/cp437.h"
#include "quiz/word_boxes.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

constexpr int ListRows = 8;
constexpr int ListFirstRow = 15;
constexpr int SelectionRow = 18;
constexpr int ListColumn = 17;
constexpr int ListWidth = 12;
// The list area for the mouse, 0-based cells: a click outside cancels.
constexpr int AreaLeft = 13, AreaRight = 30, AreaTop = 14, AreaBottom = 21;
constexpr int DragHome = 100;  // where the pointer is held while the right button scrolls
constexpr int DragStep = 5;    // pixels of pointer movement per entry scrolled

struct LessonList {
  std::vector<std::string> names;
  int listTop = 0;  // the selection row shows entry listTop + 1

  int count() const { return static_cast<int>(names.size()); }
  // Entry n (1-based); empty beyond the list.
  std::string entry(int n) const {
    return n >= 1 && n <= count() ? names[static_cast<std::size_t>(n - 1)] : "";
  }
};

void drawList(Program& program, const LessonList& list) {
  Screen& screen = program.machine.screen;
  for (int k = -2; k < ListRows - 2; ++k) {
    screen.locate(SelectionRow - 1 + k, ListColumn);
    screen.setColour(k == 1 ? 14 : 7);
    std::string text = list.listTop + k > 0 ? list.entry(list.listTop + k).substr(0, ListWidth) : "";
    text.resize(ListWidth, ' ');
    screen.print(text);
  }
}

// The right button held down scrolls the list by pointer movement: the pointer is kept at a
// fixed place and every step of more than a few pixels moves the list by one entry.
void dragScroll(Program& program, LessonList& list, int column, int row) {
  setMousePosition(program, DragHome, DragHome);
  int reference = mouseY(program);
  while ((mouseButtons(program) & 2) != 0) {
    const int moved = mouseY(program) - reference;
    if (std::abs(moved) <= DragStep) continue;
    list.listTop += moved > 0 ? 1 : -1;
    if (list.listTop < 0) list.listTop = 0;
    if (list.listTop > list.count() - 2) list.listTop = list.count() - 1;
    drawList(program, list);
    setMousePosition(program, DragHome, DragHome);
    reference = mouseY(program);
  }
  setMousePosition(program, column * Screen::CellWidth, row * Screen::CellHeight);
}

void handleClick(Program& program, LessonList& list, int buttons) {
  const int column = mouseX(program) / Screen::CellWidth;
  const int row = mouseY(program) / Screen::CellHeight;
  if (column < AreaLeft || column > AreaRight || row < AreaTop || row > AreaBottom) {
    program.keyCode = key::Esc;
    return;
  }
  if (buttons == 1) {
    // The clicked entry moves to the selection row and is picked; an empty row does nothing.
    const int clicked = row - 16 + list.listTop;
    if (clicked >= 0 && !list.entry(clicked).empty()) {
      list.listTop = clicked - 1;
      program.keyCode = key::Enter;
    }
  } else if (buttons == 2) {
    dragScroll(program, list, column, row);
  }
}

// The name picked, or empty when the user cancelled or picked an empty row.
std::string selectLesson(Program& program, LessonList& list) {
  Screen& screen = program.machine.screen;
  screen.setColour(7);
  screen.locate(SelectionRow, ListColumn - 1);
  screen.print("\x10");
  screen.locate(SelectionRow, ListColumn + ListWidth);
  screen.print("\x11");
  list.listTop = 0;
  program.helpTopic = helpTopics::LessonChooser;
  for (;;) {
    drawList(program, list);
    const int buttons = waitKeyOrClickAnimated(program);
    if (buttons != 0) handleClick(program, list, buttons);
    switch (program.keyCode) {
      case key::Esc:
        return {};
      case key::Enter:
        return list.entry(list.listTop + 1);
      case key::Down:
      case key::Right:
        list.listTop = std::min(list.listTop + 1, list.count() - 1);
        break;
      case key::Up:
      case key::Left:
        list.listTop = std::max(list.listTop - 1, 0);
        break;
      default:
        break;
    }
  }
}

// Whether the first line of the file open on channel 1 is `name`, as line input reads it
// (CR or LF ends it; a DOS end-of-file mark at the very end is no part of it). Reads one
// byte more than the name at most: a first line of any other length cannot be the name,
// however long it is.
bool headerIs(Files& files, const std::string& name) {
  constexpr char EndOfFileMark = 26;
  std::string line, byte;
  while (line.size() <= name.size() && files.readByte(1, byte) == 0 && byte[0] != '\r' && byte[0] != '\n')
    line += byte;
  if (line.size() == name.size() + 1 && line.back() == EndOfFileMark && files.eof(1)) line.pop_back();
  return line == name;
}

// Loads the chosen file into the emptied store and returns the pair lines read, empty ones
// included; 0 when it cannot be opened.
int loadChosen(Program& program, const std::string& name) {
  Files& files = program.machine.files;
  armTrap(program);
  program.lessonName = name;
  files.close(1);
  if (trap(program, files.open(1, name, FileMode::Input)) != 0) {
    disarmTrap(program);
    return 0;
  }
  std::string header;
  trap(program, files.readLine(1, header));
  const int pairs = readLessonPairs(program, 1);
  files.closeAll();
  disarmTrap(program);
  return pairs;
}

void report(Program& program, int pairCount) {
  Screen& screen = program.machine.screen;
  screen.fillBox(1, 170, 300, 334, 0);
  program.keyCode = 0;
  program.keyText.clear();
  screen.setColour(7);
  screen.locate(6, 45);
  screen.print(formatNumber(static_cast<float>(pairCount)) + "Vokabeln geladen");
  screen.newLine();
  screen.locate(8, 45);
  screen.print(" Freier Speicher:" + formatNumber(static_cast<float>(freeMemoryBytes(program))));
  screen.newLine();
}

// One second for the report; a key ends it early and stays for the next read.
void pause(Program& program) {
  Machine& m = program.machine;
  double start = m.timer();
  while (!m.keyWaiting()) {
    const double now = m.timer();
    if (start > now) start = 0.0;  // past midnight the clock starts again from 0
    if (now >= start + 1.0) return;
  }
}

}  // namespace

bool lessonLoaded(const Program& program) {
  return !(program.foreignWords[0].empty() && program.germanWords[0].empty());
}

std::vector<std::string> validLessonFiles(Program& program) {
  Files& files = program.machine.files;
  std::vector<std::string> names;
  for (std::string name = files.findFirst("*.voc"); !name.empty() && names.size() < MaxPairs;
       name = files.findNext()) {
    armTrap(program);
    files.close(1);
    const bool valid = trap(program, files.open(1, name, FileMode::Input)) == 0 && headerIs(files, name);
    files.close(1);
    disarmTrap(program);
    if (valid) names.push_back(name);
  }
  return names;
}

long freeMemoryBytes(const Program& program) {
  // The original printed what DOS had left for it, always well below 640 KB. Here the figure
  // is the memory the system has available, capped at what a DOS program of this size could
  // have had, less the bytes the word store holds, so it still shrinks as lessons grow.
  constexpr long DosFreeBytes = 600000;
  long available = DosFreeBytes;
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages >= 0 && pageSize > 0 && pages < DosFreeBytes / pageSize) available = pages * pageSize;
  long held = 0;
  for (std::size_t i = 0; i < program.foreignWords.size(); ++i)
    held += static_cast<long>(program.foreignWords[i].size() + program.germanWords[i].size());
  return std::max(available - held, 0L);
}

void chooseLesson(Program& program) {
  // The store is emptied first, whatever the user then does: cancelling the chooser is how
  // a new lesson is started once one is loaded.
  std::fill(program.foreignWords.begin(), program.foreignWords.end(), std::string());
  std::fill(program.germanWords.begin(), program.germanWords.end(), std::string());
  closeMenu(program);
  Screen& screen = program.machine.screen;
  for (const BoxArea& box : {LeftWordBoxInner, RightWordBoxInner})
    screen.fillBox(box.x1, box.y1, box.x2, box.y2, 0);
  drawTitledFrame(program, 100, 195, 150, 117, 0, cp437("Lektionen:"));

  int pairCount = 0;
  if (program.machine.files.findFirst("*.voc").empty()) {
    screen.locate(SelectionRow, 18);
    screen.setColour(14);
    screen.print("- keine -");
    waitKeyOrClick(program);
  } else {
    LessonList list;
    list.names = validLessonFiles(program);
    const std::string choice = selectLesson(program, list);
    if (!choice.empty()) pairCount = loadChosen(program, choice);
  }
  // A file loaded reports every pair line read, empty ones too.
  report(program, pairCount);
  pause(program);
}

}  // namespace glossomat
