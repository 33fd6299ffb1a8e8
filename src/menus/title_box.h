#pragma once
// The info box with the program's name, shown until a key or a click.
namespace glossomat {

struct Program;

// Saves the area under the box in program.main.screenSave and restores it afterwards;
// returns with keyText empty, keyCode 0, helpTopic 3 and no key pending.
void showTitleBox(Program& program);

}  // namespace glossomat
