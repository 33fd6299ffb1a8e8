#include "menus/title_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

class TitleBoxTest : public ProgramFixture {
 protected:
  void SetUp() override {
    host.setExhaustTimeout(1.0);
    for (int x = 0; x < 640; x += 2) machine.screen.line(x, 0, x, 349, (x / 2) % 16);
    before.assign(machine.screen.pixels(), machine.screen.pixels() + 640 * 350);
  }
  bool screenAsBefore() const { return std::equal(before.begin(), before.end(), machine.screen.pixels()); }
  std::vector<std::uint8_t> before;
};

TEST_F(TitleBoxTest, ShowsTheNameOnGreyWhileWaiting) {
  EXPECT_THROW(showTitleBox(program), ScriptExhausted);  // still waiting: look at it
  const Screen& screen = machine.screen;
  EXPECT_EQ(textAt(screen, 14, 31, 9, 7), "GLOSSOMAT");
  EXPECT_EQ(cellForeground(screen, 14, 31, 7), 3 ^ 7);
  EXPECT_EQ(program.helpTopic, 9);
  // The black margin, the bevel and the grey inside; no title band above.
  // The frame of (208, 184)-(432, 240) covers (202, 177)-(438, 247), the black box under
  // it included: white bevel at the top left, dark at the bottom right, grey inside.
  EXPECT_EQ(screen.point(202, 177), 15);
  EXPECT_EQ(screen.point(438, 247), 8);
  EXPECT_TRUE(regionIs(screen, 209, 197, 431, 239, 7));
  EXPECT_EQ(screen.point(300, 250), before[250 * 640 + 300]);
  EXPECT_EQ(screen.point(199, 175), before[175 * 640 + 199]);  // outside the saved area
}

TEST_F(TitleBoxTest, ClickClosesItAndLeavesNothingPending) {
  host.click(300, 200);
  showTitleBox(program);
  EXPECT_TRUE(screenAsBefore());
  EXPECT_EQ(program.keyText, "");
  EXPECT_EQ(program.keyCode, 0);
  EXPECT_EQ(program.helpTopic, 3);
  EXPECT_FALSE(machine.keyWaiting());
}

TEST_F(TitleBoxTest, KeyClosesItAndTheNextPendingKeyIsDropped) {
  host.typeAhead("x");
  host.typeAhead("y");
  host.typeAhead("z");
  showTitleBox(program);
  EXPECT_TRUE(screenAsBefore());
  EXPECT_EQ(program.keyText, "");
  EXPECT_EQ(program.keyCode, 0);
  EXPECT_EQ(machine.inkey(), "z");
}

TEST_F(TitleBoxTest, WorksWithoutAPreparedSaveBuffer) {
  program.main.screenSave.clear();
  host.type("q");
  showTitleBox(program);
  EXPECT_TRUE(screenAsBefore());
}

}  // namespace
}  // namespace glossomat
