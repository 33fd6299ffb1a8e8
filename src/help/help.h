#pragma once
// Context help: a window with the text of one topic of the edition's help file, shown
// over whatever is on the screen until a key or a click, then the screen as before.
namespace glossomat {

struct Program;

// Topics by the input the user is in (helpTopic).
namespace helpTopics {
constexpr int Menu = 0;  // the menu command "Hilfe"
constexpr int LessonEditor = 1;
constexpr int MainScreen = 2;
constexpr int MenuBar = 3;
constexpr int AnswerEntry = 4;
constexpr int LessonChooser = 5;
constexpr int SaveAs = 6;
constexpr int MazeGame = 7;
constexpr int KeyboardAdaptation = 8;
constexpr int InfoBox = 9;
}  // namespace helpTopics

// Shows topic `topic` of languageWord + ".hlp" (read on channel 16), waits for a key or a
// mouse button, restores the screen and returns with keyText empty.
void showHelp(Program& program, int topic);

}  // namespace glossomat
