#pragma once
// The hidden word of the word browser: typing it in capitals switches the maze game's
// cheat mode on for the rest of the run.
#include <string_view>

namespace glossomat {

struct Program;

constexpr std::string_view HiddenWord = "WIRBELSTURM";

// Takes program.keyCode into program.main.hiddenWordBuffer; completing the word plays
// effect 3 and sets gameCheatMode. Does nothing once gameCheatMode is set.
void checkHiddenWord(Program& program);

}  // namespace glossomat
