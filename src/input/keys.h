#pragma once
// Key codes and the waits for a key or a click that every screen uses.
#include "frame/program.h"

namespace glossomat {

// Key codes the program compares against.
namespace key {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Extended = 1000;  // added to the scan code of an extended key
constexpr int AltW = 1017;
constexpr int AltA = 1030;
constexpr int AltS = 1031;
constexpr int AltH = 1035;
constexpr int AltL = 1038;
constexpr int AltB = 1048;
constexpr int AltM = 1050;
constexpr int F1 = 1059;
constexpr int Up = 1072;
constexpr int PageUp = 1073;
constexpr int Left = 1075;
constexpr int Right = 1077;
constexpr int Down = 1080;
constexpr int PageDown = 1081;
}  // namespace key

// The key-code rule: the code of the last character of a key text, plus 1000 when its first
// character is NUL; 0 for an empty text.
int keyCodeOf(std::string_view keyText);

// Sets program.keyCode from program.keyText by the key-code rule.
void readKeyCode(Program& program);

// Waits until a key is waiting or a mouse button is down. keyText holds the key read (if
// any); keyCode is its code, or 0 when a button ended the wait. F1 opens the help for
// helpTopic before the wait returns (keyCode stays F1). Returns the button state that ended
// the wait (0 for a key), which a quick click may no longer show when read again.
int waitKeyOrClick(Program& program);

// As waitKeyOrClick, but the auto-repeat of a key held down does not end the wait: only a
// fresh key press or a click does. For messages that a held key must not skip unread.
int waitKeyPressOrClick(Program& program);

// As waitKeyOrClick, with the pointer figure, the idle animation and the ticker running;
// no pointer figure is left on the screen afterwards. Returns the button state as above.
int waitKeyOrClickAnimated(Program& program);

// Returns after that many seconds of the clock. A wait that crosses midnight ends that many
// seconds after midnight.
void waitSeconds(Program& program, double seconds);

}  // namespace glossomat
