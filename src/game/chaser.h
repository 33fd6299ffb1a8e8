#pragma once
// The maze's chaser: it roams the level at random, one pixel per pass of the game, and
// catches the player when the figures overlap, unless a bomb drives it away for a while.
#include "frame/program.h"

namespace glossomat {

// Seconds a bomb keeps the chaser away.
constexpr double ChaserAwaySeconds = 5.0;

// At a level start, after the board is drawn: seeds the random numbers from the clock and
// puts the chaser on a dot of row 2, its background saved.
void placeChaser(Program& program);

// One pass: moves the chaser a pixel towards its cell, chooses a new cell on arrival,
// draws it and tests the catch. A catch sets keyCode to 27, unless a bomb is held: then the
// bomb is used up and the chaser vanishes for ChaserAwaySeconds.
void stepChaser(Program& program);

// Puts back the screen under the chaser.
void eraseChaser(Program& program);

}  // namespace glossomat
