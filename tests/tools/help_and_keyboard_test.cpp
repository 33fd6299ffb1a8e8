// Help sources and keyboard maps.
#include <gtest/gtest.h>

#include "common/help_text.h"
#include "common/keyboard_map.h"
#include "common/tools_common.h"

namespace glossomat::tools {
namespace {

// Runs f and returns the ToolError message, or "accepted" when nothing is thrown; other exceptions
// pass through.
template <typename F>
std::string refusal(F f) {
  try {
    f();
  } catch (const ToolError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(HelpText, SourceBecomesCodePage437WithCrLf) {
  auto topics = parseHelpSource("# comment\n@0\nÜbersicht   \n\n@7\nSpiel\n\n\n", "h.txt");
  // The comment line, the trailing blanks after "Übersicht" and the empty lines ending each topic
  // are dropped. Ü becomes 0x9A and every line ends with CR LF. The literal is split because 'b'
  // would otherwise continue the hex escape.
  EXPECT_EQ(encodeHelpFile(topics),
            "@0\r\n\x9A"
            "bersicht\r\n@7\r\nSpiel\r\n");
}

TEST(HelpText, TextThatWouldNotFitOrNotMatchIsRefused) {
  std::string thirteen = "@1\n";
  for (int i = 0; i < 13; ++i) thirteen += "line\n";
  struct Case {
    std::string source;
    std::string message;
  } cases[] = {
      {"@0\n" + std::string(53, 'x') + "\n", "h.txt:2:53: longer than 52 characters"},
      {thirteen, "h.txt:14: topic 1 (line 1) has more than 12 lines"},
      {"@0\nрусский\n", "h.txt:2:1: 'р' (U+0440) is not in code page 437"},
      {"@2\n@2\n", "h.txt:2: topic 2 is given twice"},
      {"@05\n", "h.txt:1: the topic number has a leading zero"},
      {"@ 5\n", "h.txt:1: a topic line is"},
      {"text\n@1\n", "h.txt:1: text before the first topic line"},
  };
  for (const Case& c : cases) {
    std::string got = refusal([&] { parseHelpSource(c.source, "h.txt"); });
    EXPECT_NE(got.find(c.message), std::string::npos) << got;
  }
  std::string twelve = "@1\n";
  for (int i = 0; i < 12; ++i) twelve += std::string(52, 'x') + "\n";
  // Twelve lines of exactly 52 characters are the limit and pass; trailing empty lines do not
  // count.
  EXPECT_EQ(refusal([&] { parseHelpSource(twelve + "\n\n", "h.txt"); }), "accepted");
}

TEST(KeyboardMap, SourceCompilesToTheMapAndBack) {
  // Each line pairs a key with a Cyrillic letter; the // line and the blank line are skipped.
  KeyboardMap map = parseKeyboardSource("// phonetic\na а\nA А\n\nö ё\nq я\n", "k.txt");
  EXPECT_EQ(map['a'], 50);
  EXPECT_EQ(map['A'], 0);
  // ö is code 148 in code page 437; ё is small letter 6, glyph 50 + 6 = 56.
  EXPECT_EQ(map[148], 56);  // ö -> ё, small letter 6
  // 82 is the last small-letter glyph.
  EXPECT_EQ(map['q'], 82);
  EXPECT_EQ(map['b'], KeyNotMapped);
  std::string file = encodeKeyboardFile(map);
  ASSERT_EQ(file.size(), 256u);
  // Decoding and formatting the file must give a source that parses back to the same map.
  EXPECT_EQ(parseKeyboardSource(formatKeyboardSource(decodeKeyboardFile(file, "k.kbd"), "k.kbd"), "again"),
            map);
}

TEST(KeyboardMap, KeysThatCannotWorkAreRefused) {
  struct Case {
    std::string source;
    std::string message;
  } cases[] = {
      {"a а\na б\n", "k.txt:2:1: key 'a' (U+0061) is already assigned in line 1"},
      {"ß у\n", "k.txt:1:1: 'ß' (U+00DF) has code 225"},
      {"€ а\n", "k.txt:1:1: '€' (U+20AC) cannot be a key"},
      {"a b\n", "k.txt:1:3: 'b' (U+0062) is no Cyrillic letter"},
      {"ab а\n", "k.txt:1: expected a key"},
  };
  for (const Case& c : cases) {
    std::string got = refusal([&] { parseKeyboardSource(c.source, "k.txt"); });
    EXPECT_NE(got.find(c.message), std::string::npos) << got;
  }
  KeyboardMap bad;
  bad.fill(KeyNotMapped);
  // Glyph 40 lies between the capitals (0-32) and the small letters (50-82).
  bad['x'] = 40;
  // Keys the adaptation screen accepts: a letter's own code for that letter, and codes from
  // 156 up that draw no letter.
  const KeyboardMap own = parseKeyboardSource("ß т\n≥ а\n", "k.txt");
  // Code 225 is the code of the letter at glyph 225 - 156 = 69, so mapping it to that letter is
  // allowed.
  EXPECT_EQ(own[225], 69);
  // 242 is above 156 yet outside both letter ranges, so it may type any letter.
  EXPECT_EQ(own[242], 50);
  EXPECT_NE(refusal([&] { formatKeyboardSource(bad, "k.kbd"); }).find("glyph 40, which is no letter"),
            std::string::npos);
  // A map file must be exactly 256 bytes.
  EXPECT_THROW(decodeKeyboardFile(std::string(100, '\xff'), "k.kbd"), ToolError);
  KeyboardMap damaged;
  damaged.fill(KeyNotMapped);
  damaged[225] = 5;  // ß is the letter т itself
  // The damaged map makes letter key 225 type glyph 5 instead of its own 69.
  EXPECT_NE(refusal([&] { formatKeyboardSource(damaged, "k.kbd"); }).find("key code 225"), std::string::npos);
}

}  // namespace
}  // namespace glossomat::tools
