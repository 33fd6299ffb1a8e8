/*
 * loadKeyboardMap reads the 256-entry keyboardMap from russisch.kbd, one unsigned byte per entry,
 * and shows "TASTATUR... geladen." on row 1. Entries past the end of a short file become 255. A
 * missing file is created empty.
 */
#include "frame/keyboard_map_file.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

class KeyboardMapFile : public ProgramFixture {
 protected:
  KeyboardMapFile() : ProgramFixture(russianEdition()) {}
};

TEST_F(KeyboardMapFile, AShortFileFillsItsEntriesAndLeavesTheRestUnmapped) {
  std::string bytes;
  // Byte k is 200 + k % 50, except byte 97, which is 0. So entry 0 reads 200 and entry 99 reads
  // 200 + 49 = 249.
  for (int k = 0; k < 100; ++k) bytes += static_cast<char>(k == 97 ? 0 : 200 + k % 50);
  putFile("russisch.kbd", bytes);
  // Filling the map with 7 first shows that the loader overwrites the unfilled entries with 255.
  program.keyboardMap.fill(7);
  loadKeyboardMap(program);
  EXPECT_EQ(rowText(machine.screen, 1), "TASTATUR... geladen.");
  EXPECT_EQ(program.keyboardMap[97], 0);
  EXPECT_EQ(program.keyboardMap[0], 200);
  EXPECT_EQ(program.keyboardMap[99], 249) << "bytes above 127 are read as unsigned";
  for (int k = 100; k < 256; ++k) EXPECT_EQ(program.keyboardMap[k], 255) << k;
  EXPECT_EQ(readFile("russisch.kbd"), bytes) << "the file is only read";
}

TEST_F(KeyboardMapFile, AMissingFileIsCreatedEmpty) {
  loadKeyboardMap(program);
  EXPECT_EQ(rowText(machine.screen, 1), "TASTATUR... geladen.");
  for (int k = 0; k < 256; ++k) EXPECT_EQ(program.keyboardMap[k], 255) << k;
  ASSERT_TRUE(fileExists("RUSSISCH.kbd"));
  EXPECT_EQ(readFile("RUSSISCH.kbd"), "");
}

}  // namespace
}  // namespace glossomat
