#pragma once
// A program ready for the maze game: the graphics screen, glyph slots that tell which slot
// was drawn where, levels written as maps, and a game run until the script is used up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/maze_board.h"
#include "game/maze_game.h"
#include "host/headless/headless_host.h"
#include "screen/glyph_set.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {

// Pixel colours of the top row of a tagged glyph: the slot number's bits, high bit left.
constexpr int TagOne = 15;
constexpr int TagZero = 9;

// Gives every glyph slot a top row that spells its number, so that the screen tells which
// slot was put at a place.
inline void tagGlyphSlots(Program& program) {
  Screen& s = program.machine.screen;
  for (int n = 0; n < GlyphSlots; ++n) {
    s.fillBox(0, 0, 7, 13, 1 + n % 8);
    for (int bit = 0; bit < 8; ++bit) s.pset(bit, 0, (n >> (7 - bit)) & 1 ? TagOne : TagZero);
    s.grab(0, 0, 7, 13,
           std::span<Word>(program.glyphTable).subspan(static_cast<std::size_t>(glyphSlotStart(n))));
  }
  s.clear();
}

// The slot whose tagged glyph lies at (x, y), or -1.
inline int glyphAt(const Screen& s, int x, int y) {
  int n = 0;
  for (int bit = 0; bit < 8; ++bit) {
    const int p = s.point(x + bit, y);
    if (p != TagOne && p != TagZero) return -1;
    n = 2 * n + (p == TagOne);
  }
  return n;
}

// A level from ten rows of 25 cells: '.' dot, 'S' start, '#' wall, '?' door, 'K' key,
// 'B' bomb, '$' bonus; any other character is taken as its byte value.
inline std::string levelBytes(std::initializer_list<std::string_view> rows) {
  std::string out;
  for (std::string_view row : rows) {
    EXPECT_EQ(row.size(), 25u) << row;
    for (char ch : row) {
      const std::string_view cells = ".S#?KB$";
      const auto i = cells.find(ch);
      out += i == std::string_view::npos ? ch : static_cast<char>(i);
    }
  }
  EXPECT_EQ(out.size(), 250u);
  return out;
}

// Key texts for the script.
namespace mazeKey {
inline const std::string Up = std::string("\0H", 2);
inline const std::string Down = std::string("\0P", 2);
inline const std::string Left = std::string("\0K", 2);
inline const std::string Right = std::string("\0M", 2);
inline const std::string PageUp = std::string("\0I", 2);
inline const std::string PageDown = std::string("\0Q", 2);
inline const std::string F1 = std::string("\0;", 2);
inline const std::string Esc = "\x1b";
inline const std::string CtrlBracket = "\x1d";
}  // namespace mazeKey

class MazeTest : public ProgramFixture {
 protected:
  MazeTest() {
    machine.graphicsMode();
    tagGlyphSlots(program);
    host.setExhaustTimeout(1.0);
  }

  void putLevels(const std::string& bytes) { putFile("ENGLISCH.gam", bytes); }
  void keys(const std::string& keyText, int times = 1) {
    for (int i = 0; i < times; ++i) host.key(keyText);
  }
  // Runs the game; false when it still waits at the script's end (an ending on the screen).
  bool gameEnds() {
    try {
      runMazeGame(program);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  int cell(int row, int column) const { return boardCell(program, row, column); }
  // The slots drawn as the left and right halves of a cell.
  std::pair<int, int> cellImages(int row, int column) const {
    return {glyphAt(machine.screen, cellX(column), cellY(row)),
            glyphAt(machine.screen, cellX(column) + 8, cellY(row))};
  }
  int tonesOf(int frequency) const {
    int n = 0;
    for (const ToneRecord& t : host.tones()) n += t.frequency == frequency;
    return n;
  }
  double firstToneOf(int frequency) const {
    for (const ToneRecord& t : host.tones())
      if (t.frequency == frequency) return t.start;
    return -1;
  }
};

}  // namespace glossomat
