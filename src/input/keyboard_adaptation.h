#pragma once
// The keyboard adaptation screen of editions with a keyboard map: for each of the 66
// Cyrillic letters the user presses the key that is to type it.
#include "frame/program.h"

namespace glossomat {

// Walks the letters capital, small, capital, ... with Enter (Up and Down move back and
// forth, any key from 33 to 255 is taken for the letter shown). Enter on the last letter
// replaces keyboardMap and the map file; Esc leaves both as they were. Either way the
// screen area of the box is cleared to black.
void adaptKeyboard(Program& program);

// A key may type the letter at `position` unless it is itself one of the letters of the
// letter table: letters clicked there pass through the map, so such a key would turn a
// clicked letter into another one. It may still stand for its own letter.
bool keyAssignable(int keyCode, int position);

}  // namespace glossomat
