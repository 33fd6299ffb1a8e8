#pragma once
// The constants that make an edition. Code asks the edition; it never tests the build.
// Texts are code page 437.
#include <string>

#include "platform/typed_text.h"

namespace glossomat {

enum class EditionId { English, Russian };

struct Edition {
  EditionId id;
  std::string languageWord;         // base name of the data files: ENGLISCH / RUSSISCH
  std::string bannerTitle;          // the "?" banner's title line
  int bannerEmptyLines;             // empty lines printed after it
  bool hasKeyboardMap;              // the keyboard map is loaded and applied
  bool cyrillicGlyphs;              // codes 156-255 are drawn as glyphs (code - 156)
  LetterTable letterTable;          // letters with codes of their own; typed ones arrive so
  std::string menuText;             // the built-in comma-separated menu table, 36 fields
  std::string foreignBoxTitle;      // "Englisch:" / "Russisch:"
  std::string tickerText;           // without the 40 trailing blanks; empty: no ticker
  bool mouseMenuStartsAtFirstItem;  // a menu opened by the mouse starts on item 1
};

const Edition& englishEdition();
const Edition& russianEdition();

}  // namespace glossomat
