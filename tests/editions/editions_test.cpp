/*
 * Checks the two editions' built-in texts. The menu table is split at its commas, and each field
 * must equal the cp437 form of the expected label: three rows differ per edition and three more
 * are shared. The ticker text must be between 200 and 1000 bytes long, must not end in a blank,
 * and must hold no byte below 32. In the Cyrillic edition every byte must also stay below 156. The
 * two editions must not share a ticker text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/edition.h"
#include "platform/cp437.h"

namespace glossomat {
namespace {

// Splits at every comma without trimming, starting from one empty field: "" gives one field and
// "a,,b" gives three with an empty middle. Trailing empty labels therefore count, so each row must
// hold exactly six fields.
std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> result(1);
  for (char c : text) {
    if (c == ',')
      result.emplace_back();
    else
      result.back() += c;
  }
  return result;
}

TEST(Editions, MenuTablesHoldSixRowsOfSixFields) {
  struct Case {
    const Edition& edition;
    std::vector<std::string> row0, row1, row2;
  };
  const Case cases[] = {
      {englishEdition(),
       {"1", "Lektion eingeben", "Lektion wählen", "Ende", "", ""},
       {"90", "Vokabeln prüfen", "Erfolgsübersicht", "Pac-Männchen", "", ""},
       {"163", "Deutsch-Englisch", "Englisch-Deutsch", "", "", ""}},
      {russianEdition(),
       {"1", "Lektion eingeben", "Lektion wählen", "Russ. Tastatur", "Ende", ""},
       {"90", "Vokabeln prüfen", "Erfolgsübersicht", "Ruß-Mann-Spiel", "", ""},
       {"163", "Deutsch-Russisch", "Russisch-Deutsch", "", "", ""}},
  };
  // Rows four to six are the same in both editions. Like the first three, each row opens with a
  // number field and then five labels, so each table holds 6 × 6 = 36 fields.
  const std::vector<std::string> common = {"250",
                                           "Einmal abfragen",
                                           "Bis richtig",
                                           "Zeit begrenzt",
                                           "Großschrift",
                                           "",
                                           "320",
                                           "Der Reihe nach",
                                           "Mischen",
                                           "Anzahl begrenzt",
                                           "",
                                           "",
                                           "475",
                                           "Hilfe",
                                           "Info",
                                           "",
                                           "",
                                           ""};
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    // Every expected label goes through cp437 before comparing, since menuText is compared as
    // code-page bytes (for example "ä" in "wählen").
    for (const auto* row : {&c.row0, &c.row1, &c.row2})
      for (const std::string& f : *row) expected.push_back(cp437(f));
    for (const std::string& f : common) expected.push_back(cp437(f));
    EXPECT_EQ(fields(c.edition.menuText), expected) << c.edition.languageWord;
  }
}

TEST(Editions, TickerTextsAreReadableOnTheirScreen) {
  for (const Edition* e : {&englishEdition(), &russianEdition()}) {
    const std::string& text = e->tickerText;
    // Both a lower and an upper bound, so an empty or runaway text fails for the edition named in
    // the message.
    EXPECT_GE(text.size(), 200u) << e->languageWord;
    EXPECT_LE(text.size(), 1000u) << e->languageWord;
    EXPECT_NE(text.back(), ' ') << "the 40 blanks are added at start-up";
    for (unsigned char c : text) {
      EXPECT_GE(c, 32) << e->languageWord;
      // In the Russian edition codes from 156 up are Cyrillic letters.
      if (e->cyrillicGlyphs) {
        // Bytes from 156 upward would show as Cyrillic letters on the Russian screen, so the
        // ticker must stay below them.
        EXPECT_LT(c, 156) << e->languageWord;
      }
    }
  }
  // Each edition has its own ticker text.
  EXPECT_NE(englishEdition().tickerText, russianEdition().tickerText);
}

}  // namespace
}  // namespace glossomat
