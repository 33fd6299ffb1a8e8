// Lessons as text and back, in both editions.
#include "common/lesson_text.h"

#include <gtest/gtest.h>

#include "common/tools_common.h"
#include "lessons/lesson_file.h"
#include "support/program_fixture.h"

namespace glossomat::tools {
namespace {

// Converts with fixed file names and returns the ToolError message, or "accepted".
std::string refusal(const std::string& text, LessonEdition edition) {
  try {
    textToLesson(text, edition, "in.txt", "OUT.VOC");
  } catch (const ToolError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(LessonText, CyrillicLettersMapToTheProgramsCodes) {
  struct Case {
    char32_t letter;
    int code;
  } cases[] = {{U'А', 156}, {U'Е', 161}, {U'Ё', 162}, {U'Ж', 163}, {U'Я', 188},
               {U'а', 206}, {U'е', 211}, {U'ё', 212}, {U'ж', 213}, {U'я', 238}};
  // Capitals run from 156 and small letters from 206, 50 apart. Ё follows Е, so Ж is 163 and the
  // capitals end with Я at 188.
  for (const Case& c : cases) {
    EXPECT_EQ(cyrillicCode(c.letter), c.code);
    EXPECT_EQ(cyrillicLetter(static_cast<unsigned char>(c.code)), c.letter);
  }
  // Latin A is no Cyrillic letter; 189 lies between the capital and small ranges, and 255 lies
  // beyond them.
  EXPECT_EQ(cyrillicCode(U'A'), -1);
  EXPECT_EQ(cyrillicLetter(189), 0u);
  EXPECT_EQ(cyrillicLetter(255), 0u);
}

TEST(LessonText, TextBecomesTheFileTheProgramSaves) {
  std::string text = "house\tdas Haus\n\n# a comment line\nto go\tgehen@fahren\ncafé\tdas Café\n\t\n";
  // Blank lines, the comment line and the line holding only a TAB are dropped. The header is the
  // output name in capitals, é becomes 0x82 and each line ends with CR LF.
  EXPECT_EQ(textToLesson(text, LessonEdition::English, "in.txt", "Unit7.voc"),
            "UNIT7.VOC\r\nhouse_das Haus\r\nto go_gehen@fahren\r\ncaf\x82_das Caf\x82\r\n");
  // Russian: Cyrillic in the foreign word; umlauts and ß in the German word, which is shown as
  // plain text (only the foreign word's codes from 156 up are Cyrillic letters).
  EXPECT_EQ(textToLesson("ключ\tder Schlüssel\r\nулица\tdie Straße\n", LessonEdition::Russian, "in.txt", "x.VOC"),
            "X.VOC\r\n\xD9\xDA\xED\xE6_der Schl\x81ssel\r\n\xE2\xDA\xD7\xE5\xCE_die Stra\xE1\x65\r\n");
}

TEST(LessonText, LessonBecomesTabSeparatedText) {
  std::vector<std::string> notes;
  // Each line splits at its first '_'. The empty line is dropped, "_nur deutsch" has an empty
  // foreign word, a line with no '_' gets an empty German word, and "a_b_c" keeps "b_c" as the
  // German word.
  EXPECT_EQ(lessonToText("A.VOC\r\nhouse_das Haus\r\n\r\n_nur deutsch\r\nnur englisch\r\na_b_c\r\n",
                         LessonEdition::English, "A.VOC", "A.VOC", notes),
            "house\tdas Haus\n\tnur deutsch\nnur englisch\t\na\tb_c\n");
  EXPECT_TRUE(notes.empty());
  // A header in small letters is reported once in notes, as a lesson that will not be listed.
  lessonToText("b.voc\r\n", LessonEdition::English, "B.VOC", "B.VOC", notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("will not list it"), std::string::npos);
  // In the Russian edition the foreign word's codes from 156 up are Cyrillic, while 0x84 and 0xE1
  // in the German word read as ä and ß.
  EXPECT_EQ(
      lessonToText("R.VOC\r\n\xD9\xDA\xED\xE6_\x84\xE1\r\n", LessonEdition::Russian, "R.VOC", "R.VOC", notes),
      "ключ\täß\n");
}

TEST(LessonText, CharactersTheEditionCannotStoreAreRefusedWithLineAndColumn) {
  struct Case {
    std::string text;
    LessonEdition edition;
    std::string message;
  } cases[] = {
      {"house\tdas Haus\nprice\t5 €\n", LessonEdition::English,
       "in.txt:2:9: '€' (U+20AC) cannot be stored in the English"},
      {"дом\tdas Haus\n", LessonEdition::English, "in.txt:1:1: 'д' (U+0434) cannot be stored in the English"},
      {"дом\tдом\n", LessonEdition::Russian, "in.txt:1:5: Cyrillic letter 'д' (U+0434) in the German word"},
      {"Straße\tdie Straße\n", LessonEdition::Russian,
       "in.txt:1:5: 'ß' (U+00DF) cannot be stored in the Russian edition"},
      {"a\tb\nlong_word\tx\n", LessonEdition::English, "in.txt:2:5: \"_\" in the foreign word"},
      {"just one word\n", LessonEdition::English, "in.txt:1: no TAB"},
      {"a\tb\tc\n", LessonEdition::English, "in.txt:1: more than one TAB"},
      {"a\x01\tb\n", LessonEdition::English, "in.txt:1:2: control character"},
      {"a\xff\tb\n", LessonEdition::English, "in.txt:1:2: not UTF-8"},
  };
  // Columns count characters, not bytes: in "price\t5 €" the € is the 9th, and in "дом\tдом" the
  // second д is the 5th.
  for (const Case& c : cases)
    EXPECT_NE(refusal(c.text, c.edition).find(c.message), std::string::npos) << refusal(c.text, c.edition);
  // A "_" in the German word is kept: the program splits at the first one only.
  EXPECT_EQ(refusal("a\tb_c\n", LessonEdition::English), "accepted");
}

TEST(LessonText, AtMostAThousandPairs) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "w" + std::to_string(i) + "\tv\n";
  EXPECT_EQ(refusal(text, LessonEdition::English), "accepted");
  EXPECT_NE(
      refusal(text + "one\ttoo many\n", LessonEdition::English).find("in.txt:1001: more than 1000 pairs"),
      std::string::npos);
}

TEST(LessonText, BytesTheTextCannotCarryAreRefused) {
  std::vector<std::string> notes;
  // 0xBD (189) is no Cyrillic code, so the Russian text cannot show it.
  EXPECT_THROW(lessonToText("R.VOC\r\n\xBD_x\r\n", LessonEdition::Russian, "R.VOC", "R.VOC", notes),
               ToolError);
  // A TAB inside a lesson line cannot be carried, because TAB separates the two words in the text.
  EXPECT_THROW(lessonToText("E.VOC\r\na\tb_x\r\n", LessonEdition::English, "E.VOC", "E.VOC", notes),
               ToolError);
  // An empty file has no header line.
  EXPECT_THROW(lessonToText("", LessonEdition::English, "E.VOC", "E.VOC", notes), ToolError);
}

// Whatever the line ends, the converter sees exactly the pairs the program loads.
TEST(LessonText, PairsAreThoseTheProgramLoads) {
  // The variants mix CR, LF, CR LF, an empty pair and the end-of-file byte 0x1A, yet each must
  // load as the same two pairs.
  const std::string cases[] = {
      "A.VOC\r\nhouse_das Haus\r\ntree_der Baum\r\n",
      "A.VOC\rhouse_das Haus\rtree_der Baum\r",                // CR alone
      "A.VOC\nhouse_das Haus\ntree_der Baum",                  // LF alone, no line end at the end
      "A.VOC\r\nhouse_das Haus\r\n\r\ntree_der Baum\r\n\x1a",  // an empty pair, the end-of-file mark
      "A.VOC\r\nhouse_das Haus\r\ntree_der Baum\x1a",
      "A.VOC\n\rhouse_das Haus\r\rtree_der Baum\n\n",
  };
  for (const std::string& bytes : cases) {
    // Loads the bytes as the program does at start-up, then keeps only pairs with a word on either
    // side, up to startupPairCount.
    HeadlessProgram p;
    p.putFile("A.VOC", bytes);
    p.program.lessonName = "A.VOC";
    ASSERT_TRUE(loadLessonAtStart(p.program));
    std::string loaded;
    for (int i = 0; i < p.program.startupPairCount; ++i)
      if (!p.program.foreignWords[i].empty() || !p.program.germanWords[i].empty())
        loaded += p.program.foreignWords[i] + "\t" + p.program.germanWords[i] + "\n";
    EXPECT_EQ(loaded, "house\tdas Haus\ntree\tder Baum\n") << ::testing::PrintToString(bytes);

    std::vector<std::string> notes;
    // The converter's text must equal what the program loaded.
    EXPECT_EQ(lessonToText(bytes, LessonEdition::English, "A.VOC", "A.VOC", notes), loaded)
        << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace glossomat::tools
