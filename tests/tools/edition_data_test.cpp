// What the program relies on in the compiled data of both editions.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "common/glyph_art.h"
#include "common/help_text.h"
#include "common/keyboard_map.h"
#include "common/lesson_text.h"
#include "common/maze_levels.h"
#include "common/tools_common.h"
#include "platform/cp437.h"
#include "platform/typed_text.h"
#include "tools/tool_paths.h"

namespace glossomat::tools {
namespace {

// Loads a glyph file from the build output and decodes it.
GlyphSet glyphFile(const char* name) {
  return decodeGlyphFile(readFile(builtData(name)), name);
}

// Glyph slots 0-32 and 50-82, 33 in each range, hold the letters; that makes 66 in all, the count
// later tests expect.
bool letterSlot(int n) {
  return n <= 32 || (n >= 50 && n <= 82);
}

TEST(EditionData, GlyphFilesHoldWhatEachEditionDraws) {
  GlyphSet english = glyphFile("ENGLISCH.FON");
  GlyphSet russian = glyphFile("RUSSISCH.FON");
  for (int n = 0; n < GlyphCount; ++n) {
    // Slots 34-46 and 83-98 are drawn in both editions. The English file has nothing else, while
    // the Russian one also fills every letter slot, and a shared slot must be identical in both.
    bool drawnByBoth = (n >= 34 && n <= 46) || (n >= 83 && n <= 98);
    EXPECT_EQ(!glyphOrBlank(english, n).blank(), drawnByBoth) << "English slot " << n;
    EXPECT_EQ(!glyphOrBlank(russian, n).blank(), drawnByBoth || letterSlot(n)) << "Russian slot " << n;
    if (drawnByBoth) {
      EXPECT_EQ(glyphOrBlank(english, n), glyphOrBlank(russian, n)) << n;
    }
  }
  // The emptied cell wipes the player's figure: it must be black.
  EXPECT_TRUE(glyphOrBlank(russian, 99).blank());
}

TEST(EditionData, CyrillicLettersAreColour7OnBlackAndAllDiffer) {
  GlyphSet russian = glyphFile("RUSSISCH.FON");
  // A glyph has 112 pixels; a failed insert means two letter slots share the same picture.
  std::set<std::array<std::uint8_t, 112>> seen;
  for (int n = 0; n < GlyphCount; ++n) {
    if (!letterSlot(n)) continue;
    Glyph g = glyphOrBlank(russian, n);
    for (std::uint8_t p : g.pixels) ASSERT_TRUE(p == 0 || p == 7) << "slot " << n;
    EXPECT_TRUE(seen.insert(g.pixels).second) << "slot " << n << " repeats another letter";
  }
}

// A letter typed on a Russian keyboard layout gets the code whose glyph shows that letter.
TEST(EditionData, TypedCyrillicLettersGetTheCodesOfTheirGlyphs) {
  std::istringstream source(readFile(dataSource("glyphs/cyrillic.txt")));
  int slots = 0;
  for (std::string line; std::getline(source, line);) {
    int slot = -1;
    char kind[16] = {};
    char letter[8] = {};
    // Lines that do not give a slot number, a kind and a letter are skipped; kind takes at most 15
    // bytes and letter 7.
    if (std::sscanf(line.c_str(), "slot %d %15s %7s", &slot, kind, letter) != 3) continue;
    const std::u32string drawn = decodeUtf8All(letter);
    // The letter must be exactly one code point.
    ASSERT_EQ(drawn.size(), 1u) << line;
    // Typing the letter must give code slot + 156: slot 0 gives 156, slot 50 gives 206.
    EXPECT_EQ(keyTextOfTyped(drawn[0], CyrillicLetters), std::string(1, static_cast<char>(slot + 156)))
        << line;
    ++slots;
  }
  // Every one of the 66 letter slots must have been listed.
  EXPECT_EQ(slots, 66);
}

TEST(EditionData, PointerMaskLetsAndThenXorDrawTheFigureOpaquely) {
  GlyphSet glyphs = glyphFile("ENGLISCH.FON");
  Glyph figure = glyphOrBlank(glyphs, 39), mask = glyphOrBlank(glyphs, 44);
  int covered = 0;
  for (std::size_t i = 0; i < figure.pixels.size(); ++i) {
    ASSERT_TRUE(mask.pixels[i] == 0 || mask.pixels[i] == 15) << i;
    covered += mask.pixels[i] == 0;
    for (int background = 0; background < 16; ++background) {
      // Drawing ANDs the background with the mask, then XORs in the figure. Where the mask is 0
      // the figure shows; where it is 15 the result must be the background itself, so the figure
      // must be 0 there. This is checked against all 16 backgrounds.
      int shown = (background & mask.pixels[i]) ^ figure.pixels[i];
      EXPECT_EQ(shown, mask.pixels[i] == 0 ? figure.pixels[i] : background) << "pixel " << i;
    }
  }
  // At least 21 pixels must be covered, so the mask cannot be trivially small.
  EXPECT_GT(covered, 20);
}

TEST(EditionData, EveryShippedLevelIsPlayable) {
  for (const char* name : {"ENGLISCH.gam", "RUSSISCH.gam"}) {
    std::vector<MazeLevel> levels = decodeMazeFile(readFile(builtData(name)), name);
    // At least six levels per edition.
    ASSERT_GE(levels.size(), 6u) << name;
    std::set<std::uint8_t> used;
    std::set<std::array<std::uint8_t, MazeLevelBytes>> distinct;
    for (std::size_t n = 0; n < levels.size(); ++n) {
      // checkMazeLevel must report no problems.
      EXPECT_EQ(checkMazeLevel(levels[n]), std::vector<std::string>{}) << name << " level " << n + 1;
      used.insert(levels[n].cells.begin(), levels[n].cells.end());
      distinct.insert(levels[n].cells);
    }
    // A duplicated level collapses in the set and shows up as a smaller count.
    EXPECT_EQ(distinct.size(), levels.size()) << name;
    // Door, key, bomb and bonus must each appear in some level of the file.
    for (std::uint8_t item : {cell::Door, cell::Key, cell::Bomb, cell::Bonus})
      EXPECT_TRUE(used.count(item)) << name;
  }
}

TEST(EditionData, HelpFilesHoldEveryTopicWithinTheWindow) {
  for (const char* name : {"ENGLISCH.hlp", "RUSSISCH.hlp"}) {
    std::string file = readFile(builtData(name));
    // Every line ends with CR LF.
    for (std::size_t i = 0; i < file.size(); ++i)
      if (file[i] == '\n') {
        // The i > 0 guard keeps a '\n' at the very start from reading before the file.
        ASSERT_TRUE(i > 0 && file[i - 1] == '\r') << name;
      }
    std::vector<HelpTopic> topics = parseHelpSource(utf8FromCp437(file), name);
    std::set<int> numbers;
    for (const HelpTopic& t : topics) {
      numbers.insert(t.number);
      EXPECT_FALSE(t.lines.empty()) << name << " topic " << t.number;
      // At most 12 lines per topic.
      EXPECT_LE(t.lines.size(), 12u);
    }
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << name;
    // Topic 4's header must stand on a line of its own, after another line.
    EXPECT_NE(file.find("\r\n@4\r\n"), std::string::npos) << name;
  }
}

TEST(EditionData, HelpSaysWhatCancellingTheChooserAndADoorMean) {
  for (const char* name : {"ENGLISCH.hlp", "RUSSISCH.hlp"}) {
    std::string chooser, game;
    for (const HelpTopic& t : parseHelpSource(utf8FromCp437(readFile(builtData(name))), name))
      for (const std::string& line : t.lines) {
        // The lines of topics 5 and 7 are joined with blanks so that a phrase broken across lines
        // still matches.
        if (t.number == 5) chooser += line + " ";
        if (t.number == 7) game += line + " ";
      }
    EXPECT_NE(chooser.find("bricht ab; dann ist keine Lektion mehr geladen"), std::string::npos) << chooser;
    EXPECT_NE(chooser.find("beginnt eine neue, leere Lektion"), std::string::npos) << chooser;
    EXPECT_NE(game.find("das deutsche Wort so, wie es in der Lektion steht, mit Artikel"), std::string::npos)
        << game;
  }
}

TEST(EditionData, KeyboardSourceNamesTheLetterWhoseCodeIsSharpS) {
  // ß (code 225) is itself a letter of the table, so the map leaves the key free; the note
  // in the source says which letter, as the glyph source names it.
  const std::string art = readFile(dataSource("glyphs/cyrillic.txt"));
  // 225 - 156 = 69 is the letter slot whose code is 225; the rest of the line after "slot 69 small
  // " names that letter.
  const std::string slot = "slot " + std::to_string(225 - 156) + " small ";
  const auto at = art.find(slot);
  ASSERT_NE(at, std::string::npos);
  const std::string letter = art.substr(at + slot.size(), art.find('\n', at) - at - slot.size());
  EXPECT_NE(readFile(dataSource("keyboard/russian.txt")).find("(ß is itself the code of " + letter + ")"),
            std::string::npos)
      << letter;
}

TEST(EditionData, KeyboardMapTypesEveryLetterFromPlainKeys) {
  std::string file = readFile(builtData("RUSSISCH.kbd"));
  ASSERT_EQ(file.size(), 256u);
  std::set<int> letters;
  for (int k = 0; k < 256; ++k) {
    int g = static_cast<unsigned char>(file[static_cast<std::size_t>(k)]);
    if (g == 255) continue;
    // Every mapped key must type a letter glyph.
    EXPECT_TRUE(letterSlot(g)) << "key " << k;
    // Keys below 33 cannot be assigned; from 156 on they are the letters' own codes.
    EXPECT_TRUE(k >= 33 && k < 156) << "key " << k;
    letters.insert(g);
  }
  // 66 distinct glyphs, so every letter can be typed.
  EXPECT_EQ(letters.size(), 66u);
  // 'a' gives small-letter slot 50 and 'A' capital slot 0.
  EXPECT_EQ(static_cast<unsigned char>(file['a']), 50);  // а
  EXPECT_EQ(static_cast<unsigned char>(file['A']), 0);   // А
  EXPECT_EQ(static_cast<unsigned char>(file['w']), 52);  // в
}

TEST(EditionData, SampleLessonsAreListedByTheChooserAndRoundTrip) {
  for (auto [folder, edition] :
       {std::pair{"english", LessonEdition::English}, {"russian", LessonEdition::Russian}}) {
    int lessons = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(builtData(std::string("lessons/") + folder))) {
      std::string name = entry.path().filename().string();
      std::string voc = readFile(entry.path());
      ++lessons;
      // At most 12 characters, as in an 8.3 name.
      EXPECT_LE(name.size(), 12u) << name;
      EXPECT_EQ(name.substr(name.size() - 4), ".VOC");
      // The lesson header is the file name followed by CR LF.
      EXPECT_EQ(voc.substr(0, name.size() + 2), name + "\r\n") << name;
      std::vector<std::string> notes;
      std::string text = lessonToText(voc, edition, name, name, notes);
      EXPECT_TRUE(notes.empty()) << name;
      // The text has one line per pair.
      auto pairs = std::count(text.begin(), text.end(), '\n');
      EXPECT_GE(pairs, 20) << name;
      EXPECT_LE(pairs, 60) << name;
      // Converting back must reproduce the file byte for byte.
      EXPECT_EQ(textToLesson(text, edition, name, name), voc) << name;
    }
    EXPECT_GE(lessons, 4) << folder;
  }
}

}  // namespace
}  // namespace glossomat::tools
