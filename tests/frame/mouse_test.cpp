/*
 * Tests the mouse and interrupt services. setMousePosition, mouseX, mouseY, mouseButtons and
 * mousePointer each work like a mouse driver call, with the function in AX and results in
 * registersOut. callInterrupt serves MouseInterrupt and VideoInterrupt in the same way. Host
 * events reach the program only when machine.inkey() runs a pass.
 */
#include "frame/mouse.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "support/program_fixture.h"

namespace glossomat {
namespace {

using MouseTest = ProgramFixture;

TEST_F(MouseTest, SetPositionReadsBackRounded) {
  struct Case {
    double x, y;
    int wantX, wantY;
  } cases[] = {{100, 100, 100, 100}, {10.4, 20.6, 10, 21}, {0, 0, 0, 0}, {639, 349, 639, 349}};
  for (const auto& c : cases) {
    setMousePosition(program, c.x, c.y);
    EXPECT_EQ(mouseX(program), c.wantX) << c.x;
    EXPECT_EQ(mouseY(program), c.wantY) << c.y;
    EXPECT_EQ(host.mouseX(), c.wantX);  // the system pointer follows
  }
}

TEST_F(MouseTest, ButtonsAreTheDriversBitSet) {
  // The button value is handed through as a bit set: 3 while two buttons are down, and 0 after
  // release.
  host.mouseDown(3);
  machine.inkey();  // an idle pass hands the event over
  EXPECT_EQ(mouseButtons(program), 3);
  host.mouseUp();
  machine.inkey();
  EXPECT_EQ(mouseButtons(program), 0);
}

TEST_F(MouseTest, PointerRequests) {
  // Request -> pointer visible afterwards, and whether the driver was reset (AX -1).
  struct Case {
    int request;
    bool visible;
    bool reset;
  } cases[] = {{1, true, false}, {3, false, false}, {1, true, false}, {0, false, true},
               {1, true, false}, {7, false, true},  {1, true, false}, {2, false, false}};
  for (const auto& c : cases) {
    mousePointer(program, c.request);
    EXPECT_EQ(machine.mousePointerVisible(), c.visible) << c.request;
    EXPECT_EQ(program.registersOut[reg::AX] == -1, c.reset) << c.request;
  }
}

TEST_F(MouseTest, PollingKeysButtonsAndPositionPacesOncePerPass) {
  int passes = 0;
  const double start = host.now();
  // For one second of host time, keys, buttons and position are all polled each pass. Only about
  // PassesPerSecond passes fit, so the four calls together wait once per pass, not once per call.
  while (host.now() - start < 1.0) {
    machine.inkey();
    mouseButtons(program);
    mouseX(program);
    mouseY(program);
    ++passes;
  }
  EXPECT_NEAR(passes, Machine::PassesPerSecond, 3);
}

TEST_F(MouseTest, EveryCallStartsFromZeroedRegisters) {
  // Filling with 55 shows that each call zeroes both register sets before use. Only AX 4 (set
  // position), CX = x and DX = y remain set.
  program.registersIn.fill(55);
  program.registersOut.fill(55);
  setMousePosition(program, 5, 6);
  EXPECT_EQ(program.registersIn[reg::AX], 4);
  EXPECT_EQ(program.registersIn[reg::CX], 5);
  EXPECT_EQ(program.registersIn[reg::DX], 6);
  for (int r : {reg::BX, reg::BP, reg::SI, reg::DI, reg::Flags, reg::DS, reg::ES}) {
    EXPECT_EQ(program.registersIn[r], 0) << r;
    EXPECT_EQ(program.registersOut[r], 0) << r;
  }
}

TEST_F(MouseTest, StateFunctionThroughTheInterrupt) {
  setMousePosition(program, 320, 175);
  host.mouseDown(1);
  machine.inkey();
  program.registersIn.fill(0);
  // Mouse function 3 returns the buttons in BX, the x position in CX and the y position in DX.
  program.registersIn[reg::AX] = 3;
  callInterrupt(program, MouseInterrupt);
  EXPECT_EQ(program.registersOut[reg::BX], 1);
  EXPECT_EQ(program.registersOut[reg::CX], 320);
  EXPECT_EQ(program.registersOut[reg::DX], 175);
}

// Pixels of the cell at (row, column) as foreground (glyph bit set) and background.
struct CellColours {
  int foreground = -1, background = -1;
  bool uniform = true;
};

// Takes row and column as 1-based, so cell (3, 10) starts at pixel (72, 28). For each pixel the
// font bit (0x80 >> x) of its glyph row decides whether it counts as foreground or background. A
// second differing value in the same group clears uniform.
CellColours cellColours(const Screen& screen, int row, int column, unsigned char ch) {
  CellColours result;
  const auto& glyph = cp437Font()[ch];
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) {
      const int p = screen.point((column - 1) * 8 + x, (row - 1) * 14 + y);
      int& slot = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) ? result.foreground : result.background;
      if (slot != -1 && slot != p) result.uniform = false;
      slot = p;
    }
  return result;
}

TEST_F(MouseTest, VideoServiceWritesCharacterWithAttributeWithoutMovingTheCursor) {
  Screen& screen = machine.screen;
  screen.fillBox(0, 0, 639, 349, 1);
  screen.locate(3, 10);

  struct Case {
    int attribute, copies;
    int foreground, background;
  } cases[] = {
      {0x84, 1, 1 ^ 4, 1},  // exclusive-or in colour 4, background stays
      {0x04, 2, 4, 0},      // a plain cell: colour 4 on 0
  };
  int row = 3;
  for (const auto& c : cases) {
    screen.locate(row, 10);
    program.registersIn.fill(0);
    // AH 9 is write character with attribute, with AL = 'A', BX the attribute and CX the number of
    // copies.
    program.registersIn[reg::AX] = 0x0900 | 'A';
    program.registersIn[reg::BX] = static_cast<std::int16_t>(c.attribute);
    program.registersIn[reg::CX] = static_cast<std::int16_t>(c.copies);
    callInterrupt(program, VideoInterrupt);
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.cursorColumn(), 10);
    for (int i = 0; i < c.copies; ++i) {
      const auto cell = cellColours(screen, row, 10 + i, 'A');
      EXPECT_TRUE(cell.uniform);
      EXPECT_EQ(cell.foreground, c.foreground) << c.attribute;
      EXPECT_EQ(cell.background, c.background) << c.attribute;
    }
    // The cell after the copies is untouched.
    EXPECT_EQ(cellColours(screen, row, 10 + c.copies, 'A').background, 1);
    // Cases move down two rows so that they do not overlap.
    row += 2;
  }
}

}  // namespace
}  // namespace glossomat
