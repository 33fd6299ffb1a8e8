#pragma once
// The lesson editor: the pairs of the word store typed and changed one at a time in the two
// word boxes of the main screen, each word on up to six lines, then saved under a name.
#include <string>
#include <string_view>

#include "frame/program.h"

namespace glossomat {

// Lines a word is edited on; they are stored joined by "@".
constexpr int EditLines = 6;
// Characters a file name may have (compared in small letters, stored in capitals), and its
// length without the extension.
inline constexpr std::string_view FileNameCharacters = "abcdefghijklmnopqrstuvwxyz1234567890-_'#~@!()";
constexpr std::size_t SaveNameLength = 8;

// The highlight frame the letter picker drew last; none when the editor starts.
struct LetterPicker {
  bool framed = false;
  int x = 0;
  int y = 0;
};

// One poll of the Cyrillic letter table while the foreign word is typed: outside the table
// the frame goes and the mouse pointer shows; on it the pointer hides, the letter under it
// is framed, and a left click types that letter (keyCode 0, keyText the letter's code) once
// the button is up again.
void pollLetterPicker(Program& program, LetterPicker& picker);

// Which word a line editor works on.
enum class EditSide {
  Foreign,  // left box, column 5, cell-wise output; letter picker and keyboard map where the edition has them
  German,   // right box, column 45, plain output in the current colour
};

struct EditedWord {
  std::string word;  // the lines joined by "@"; unchanged after Esc
  int endKey = 0;    // Enter, Esc, PgUp or PgDn
};

// Edits one word on its lines until Enter, Esc, PgUp or PgDn. picker is used on the foreign
// side of editions with Cyrillic letters.
EditedWord editWord(Program& program, std::string_view word, EditSide side, LetterPicker& picker);

// The editor from pair 0 until Esc, then the save-as dialog.
void editLesson(Program& program);

// The dialog "Speichern unter...": a name of up to eight characters, by default the lesson's
// name before its first "."; Enter saves the store under it, Esc leaves without saving.
void saveLessonAs(Program& program);

}  // namespace glossomat
