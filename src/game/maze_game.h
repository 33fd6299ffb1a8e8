#pragma once
// The maze game: levels read one after the other from the maze file, a player steered with
// the cursor keys, dots, keys, bombs and bonus items, question doors and one chaser.
#include "frame/program.h"

namespace glossomat {

// The playfield's frame (inner area) and the status bar with the keys and bombs held.
constexpr int PlayfieldX = 116;
constexpr int PlayfieldY = 166;
constexpr int PlayfieldWidth = 408;
constexpr int PlayfieldHeight = 145;

// Key code of Ctrl+], which skips to the next level in the hidden mode.
constexpr int SkipLevelKey = 29;

// Plays the game until it is won, lost or left with Esc; returns silently when the maze
// file cannot be opened. The caller clears and redraws the menu bar.
void runMazeGame(Program& program);

// One black disc for every key held, then one red disc for every bomb, right to left.
void drawStatusBar(Program& program);

}  // namespace glossomat
