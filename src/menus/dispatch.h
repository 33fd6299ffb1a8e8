#pragma once
// The command dispatch: what executing a menu item does, and the quiz options it sets.
#include "frame/program.h"

namespace glossomat {

// What the menu loop does after an item has been executed.
enum class ItemOutcome {
  Back,    // back to the main screen: the menu is closed, or left on screen as the program ends
  Redraw,  // the menu stays open and is drawn again with its new ticks
};

// Option bits of menuSelection (bit k: item k ticked).
namespace option {
constexpr int First = 2;        // "Deutsch-Englisch", "Einmal abfragen", "Der Reihe nach"
constexpr int Second = 4;       // "Englisch-Deutsch", "Bis richtig", "Mischen"
constexpr int Limit = 8;        // "Zeit begrenzt", "Anzahl begrenzt"
constexpr int Capitals = 16;    // "Großschrift"
constexpr int ClearPair = 249;  // AND mask that clears the exclusive pair 2 and 4
}  // namespace option

// Menus that carry options.
constexpr int LanguageMenu = 2;
constexpr int WordMenu = 3;
constexpr int QueryMenu = 4;

// Digits the limit prompts take.
constexpr int SecondsDigits = 4;
constexpr int CountDigits = 8;

// Carries out item `item` of menu m; mx is the open menu's x position.
ItemOutcome executeItem(Program& program, int m, int item, int mx);

}  // namespace glossomat
