/*
 * Converts lesson files between the program's byte form and editable UTF-8 text. lessonToText
 * reads a lesson line by line as the program does and checks the header against the file name. It
 * writes one foreign-TAB-German pair per line. textToLesson builds the capitalised header and CR
 * LF lines joined by '_'. In the Russian edition, foreign-word codes from
 * CyrillicLetters.firstCapital up stand for Cyrillic letters instead of code page 437 characters.
 */
#include "common/lesson_text.h"

#include <optional>

#include "common/tools_common.h"
#include "platform/cp437.h"
#include "platform/line_input.h"
#include "platform/typed_text.h"

namespace glossomat::tools {

int cyrillicCode(char32_t cp) {
  return letterCode(CyrillicLetters, cp);
}

char32_t cyrillicLetter(unsigned char code) {
  return letterOfCode(CyrillicLetters, code);
}

std::string lessonToText(std::string_view voc, LessonEdition edition, const std::string& fileName,
                         const std::string& vocName, std::vector<std::string>& notes) {
  // The program's own line reading: CR LF, a lone CR or LF, the end-of-file mark.
  LineInput input{std::string(voc)};
  std::vector<std::string> lines;
  for (std::string line; input.readLine(line);) lines.push_back(std::move(line));
  if (lines.empty()) throw ToolError(fileName + ": empty file, no lesson header");
  // A header that differs from the name is only noted, not fatal.
  if (lines[0] != upperAscii(vocName))
    notes.push_back(fileName + ": the header line \"" + utf8FromCp437(lines[0]) +
                    "\" is not the file's name in capitals; the lesson chooser will not list it");
  std::string out;
  int pairs = 0;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    int lineNo = static_cast<int>(n) + 1;
    if (line.empty()) continue;
    // Only the first '_' splits the pair; any later '_' stays a character of the German word.
    std::size_t split = line.find('_');
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      auto b = static_cast<unsigned char>(line[i]);
      int column = static_cast<int>(i) + 1;
      if (i == split) {
        text += '\t';
        continue;
      }
      if (b < 32)
        throw ToolError(where(fileName, lineNo, column) + "control character " + std::to_string(b) +
                        " has no place in a word");
      // Only the foreign word is drawn with the Cyrillic glyphs; the German word is plain text.
      if (edition == LessonEdition::Russian && b >= CyrillicLetters.firstCapital &&
          (split == std::string::npos || i < split)) {
        char32_t letter = cyrillicLetter(b);
        if (letter == 0)
          throw ToolError(where(fileName, lineNo, column) + "code " + std::to_string(b) +
                          " draws no Cyrillic letter in the Russian edition");
        appendUtf8(text, letter);
        continue;
      }
      appendUtf8(text, cp437CodePoint(b));
    }
    // A line without '_' becomes a foreign word with an empty German word.
    if (split == std::string::npos) text += '\t';
    out += text + "\n";
    ++pairs;
  }
  // The program reads the first 1000 lines after the header, empty ones included.
  if (lines.size() - 1 > static_cast<std::size_t>(LessonMaxPairs))
    notes.push_back(fileName + ": " + std::to_string(pairs) + " pairs on " +
                    std::to_string(lines.size() - 1) + " lines; the program reads only the first 1000 lines");
  return out;
}

std::string textToLesson(std::string_view text, LessonEdition edition, const std::string& fileName,
                         const std::string& vocName) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::optional<std::string> header = tryCp437(upperAscii(vocName));
  // The header is the name's ASCII capitals and must encode in code page 437 and be non-empty.
  if (!header || header->empty())
    throw ToolError(vocName + ": the file name cannot stand in a lesson header");
  const bool russian = edition == LessonEdition::Russian;
  const std::string editionName = russian ? "Russian" : "English";

  std::string out = *header + "\r\n";
  int pairs = 0;
  std::vector<std::string> lines = splitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    int lineNo = static_cast<int>(n) + 1;
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      // Lines without a TAB are skipped if empty or starting with '#'; a '#' line that has a TAB
      // is a pair.
      if (line.empty() || line[0] == '#') continue;
      throw ToolError(where(fileName, lineNo) + "no TAB between the foreign and the German word");
    }
    if (line.find('\t', tab + 1) != std::string::npos)
      throw ToolError(where(fileName, lineNo) + "more than one TAB; a line holds two words");

    std::string bytes;
    bool foreign = true;
    int column = 0;
    for (std::size_t pos = 0; pos < line.size();) {
      ++column;
      Utf8Char c{};
      try {
        c = decodeUtf8(line, pos);
      } catch (const ToolError& e) {
        throw ToolError(where(fileName, lineNo, column) + e.what());
      }
      pos += c.bytes;
      char32_t cp = c.codePoint;
      std::string at = where(fileName, lineNo, column);
      if (cp == U'\t') {
        foreign = false;
        bytes += '_';
        continue;
      }
      if (russian) {
        // Cyrillic letters map to their own codes and may only appear in the foreign word.
        int code = cyrillicCode(cp);
        if (code >= 0) {
          if (!foreign) throw ToolError(at + "Cyrillic letter " + describeChar(cp) + " in the German word");
          bytes += static_cast<char>(code);
          continue;
        }
      }
      int b = cp437Byte(cp);
      if (b < 0)
        throw ToolError(at + describeChar(cp) + " cannot be stored in the " + editionName +
                        " edition (not in code page 437)");
      if (b < 32 || cp < 32) throw ToolError(at + "control character " + describeChar(cp) + " in a word");
      // Such a character would read back as a Cyrillic letter, so it is refused in the Russian
      // foreign word; the German word may use it.
      if (russian && foreign && b >= CyrillicLetters.firstCapital)
        throw ToolError(at + describeChar(cp) + " cannot be stored in the Russian edition: its code " +
                        std::to_string(b) + " shows a Cyrillic letter there");
      // Only the foreign word is refused a '_'; one in the German word comes after the first '_',
      // so lessonToText keeps it as a character.
      if (foreign && b == '_')
        throw ToolError(at + "\"_\" in the foreign word; the program would split the pair there");
      bytes += static_cast<char>(b);
    }
    // A line that is only a TAB gives "_", which is neither written nor counted.
    if (bytes == "_") continue;  // an empty pair
    // The 1001st non-empty pair fails; the count ignores skipped lines.
    if (++pairs > LessonMaxPairs)
      throw ToolError(where(fileName, lineNo) + "more than 1000 pairs; a lesson holds at most 1000");
    out += bytes + "\r\n";
  }
  return out;
}

}  // namespace glossomat::tools
