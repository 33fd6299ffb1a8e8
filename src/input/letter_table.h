#pragma once
// The table of the Cyrillic letters under the input line (Russian edition), from which a
// letter is typed by a click.
namespace glossomat {

struct Program;

// The frame "kyrillische Buchstaben:" at (50, 284) with the 33 capitals in the upper row
// and their small letters below; sets letterTableShown.
void drawLetterTable(Program& program);

// True when (x, y) lies on the letter table's picking area.
bool onLetterTable(int x, int y);

// The mouse poll's branch for the letter table, taken while letterTableShown is set and the
// pointer is on the table: hides the pointer figure, moves the yellow highlight to the
// letter cell under (x, y), and with the left button alone down types that letter (keyCode
// and keyText) and waits for the button's release.
void pickLetter(Program& program, int x, int y, int buttons);

// Removes the highlight frame once the pointer has left the table (while mouseActive is 0).
void eraseLetterHighlight(Program& program);

}  // namespace glossomat
