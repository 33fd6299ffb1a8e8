#pragma once
// Lessons: the program's .VOC files <-> UTF-8 text with one pair a line, foreign word, TAB,
// German word (the exchange format of flash-card programs). "@" stays the separator of
// alternatives in both.
#include <string>
#include <string_view>
#include <vector>

namespace glossomat::tools {

enum class LessonEdition { English, Russian };

// The program's code for a Cyrillic letter in the Russian edition (capital i: 156 + i, small
// i: 206 + i, in alphabet order with Ё after Е), or -1 for any other character.
int cyrillicCode(char32_t codePoint);
// The Cyrillic letter drawn for a code 156-255 in the Russian edition, or 0 when the code
// draws no letter.
char32_t cyrillicLetter(unsigned char code);

constexpr int LessonMaxPairs = 1000;

// A .VOC file as text. Empty pairs are left out. ToolError naming line and column for a byte
// that the text cannot carry. Notes for the user (a header that does not match the file name,
// more pairs than the program reads) go to `notes`.
std::string lessonToText(std::string_view voc, LessonEdition edition, const std::string& fileName,
                         const std::string& vocName, std::vector<std::string>& notes);

// Text as a .VOC file named `vocName` (name and extension, no folder), written as the program
// saves: header = the name in capitals, "foreign_german" lines, CR LF, empty pairs skipped.
// ToolError naming line and column for a character the edition cannot store, a "_" in a foreign
// word, a line without TAB or with more than one, and for more than 1000 pairs. Lines starting
// with "#" that hold no TAB are comments (flash-card programs export such header lines).
std::string textToLesson(std::string_view text, LessonEdition edition, const std::string& fileName,
                         const std::string& vocName);

}  // namespace glossomat::tools
