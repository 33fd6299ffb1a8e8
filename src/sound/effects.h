#pragma once
// The numbered sound effects and jingles of the PC speaker.
#include "frame/program.h"

namespace glossomat {

namespace effect {
constexpr int Wrong = 1;
constexpr int Right = 2;
constexpr int AlmostRight = 3;
constexpr int Caught = 4;
constexpr int TimeUp = 5;
constexpr int Bomb = 6;
constexpr int Key = 8;  // also: the graphics mode cannot be set
constexpr int NextLevel = 9;
constexpr int Dot = 10;
constexpr int DoorOpens = 11;
constexpr int ChaserDriven = 12;
constexpr int WallBlasted = 13;
constexpr int Bonus = 14;
}  // namespace effect

// Plays effect n (1-6, 8-14); any other number plays nothing. Returns when the effect's
// tones have been issued: in the background mode that is before they have sounded.
void playEffect(Program& program, int n);

}  // namespace glossomat
