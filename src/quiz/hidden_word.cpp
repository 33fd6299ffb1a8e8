/*
 * Gathers capital letters typed in the word browser and, once they spell HiddenWord, plays effect
 * 3 and sets gameCheatMode.
 */
#include "quiz/hidden_word.h"

#include "frame/program.h"
#include "sound/effects.h"

namespace glossomat {

void checkHiddenWord(Program& program) {
  if (program.gameCheatMode == 1) return;
  std::string& buffer = program.main.hiddenWordBuffer;
  if (program.keyCode >= 'A' && program.keyCode <= 'Z') {
    buffer += static_cast<char>(program.keyCode);
    // A letter that breaks the prefix empties the buffer, itself included, so typing "WIRX" starts
    // the word over.
    if (!HiddenWord.starts_with(buffer)) buffer.clear();
  }
  if (buffer == HiddenWord) {
    playEffect(program, effect::AlmostRight);
    program.gameCheatMode = 1;
  }
}

}  // namespace glossomat
