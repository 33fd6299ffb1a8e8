/*
 * Builds each edition's constants once, on the first request, and hands out references to them.
 * Both editions share the last three menu rows. They differ in the first three rows, the data file
 * names, the banner, the keyboard map, the Cyrillic glyphs, the letter table, the ticker and how a
 * menu opened by the mouse starts. Texts pass through cp437 before they are stored.
 */
#include <string>

#include "editions/edition.h"
#include "platform/cp437.h"

namespace glossomat {

namespace {

// The menu table rows, one per menu: the pull-down's x position, then up to five items.
// Empty fields are menus with fewer items.
constexpr const char* CommonMenuRows[] = {
    "250,Einmal abfragen,Bis richtig,Zeit begrenzt,Großschrift,",
    "320,Der Reihe nach,Mischen,Anzahl begrenzt,,",
    "475,Hilfe,Info,,,",
};

// Joins the three edition rows and the three common rows with commas into one table. Each row is a
// position plus five items, six fields in all, so six rows give 36 fields. The trailing comma of a
// row makes its last field empty; e.g. "475,Hilfe,Info,,," is 475, two items and three empty
// fields.
std::string menuText(const char* row0, const char* row1, const char* row2) {
  std::string text = std::string(row0) + "," + row1 + "," + row2;
  for (const char* row : CommonMenuRows) text += std::string(",") + row;
  return cp437(text);
}

Edition makeEnglish() {
  Edition e{};
  e.id = EditionId::English;
  e.languageWord = "ENGLISCH";
  e.bannerTitle = "*** Glossomat ***";
  e.bannerEmptyLines = 1;
  e.hasKeyboardMap = false;
  e.cyrillicGlyphs = false;
  e.menuText = menuText("1,Lektion eingeben,Lektion wählen,Ende,,",
                        "90,Vokabeln prüfen,Erfolgsübersicht,Pac-Männchen,,",
                        "163,Deutsch-Englisch,Englisch-Deutsch,,,");
  e.foreignBoxTitle = "Englisch:";
  // Start-up appends 40 blanks to this text when it is not empty.
  e.tickerText = cp437(
      "Willkommen bei Glossomat, Ihrem Vokabeltrainer für Englisch!  "
      "Laden Sie eine Lektion mit Alt+L und \"Lektion wählen\", blättern Sie mit den "
      "Pfeiltasten links und rechts durch die Wörter und starten Sie die Abfrage mit Alt+M "
      "und \"Vokabeln prüfen\".  Unter Alt+S wählen Sie die Richtung, unter Alt+W und Alt+A "
      "Zeitlimit, Großschrift, Reihenfolge und Anzahl.  Eigene Lektionen tippen Sie mit "
      "\"Lektion eingeben\" ein.  Die Erfolgsübersicht zeigt, wie gut Sie heute und bisher "
      "waren.  F1 öffnet jederzeit die Hilfe zum Bildschirm, ESC beendet das Programm.  "
      "Viel Erfolg beim Lernen!");
  e.mouseMenuStartsAtFirstItem = false;
  return e;
}

Edition makeRussian() {
  Edition e{};
  e.id = EditionId::Russian;
  e.languageWord = "RUSSISCH";
  // The Russian title is indented by nine blanks and is followed by two empty lines instead of
  // one.
  e.bannerTitle = "         *** Glossomat ***";
  e.bannerEmptyLines = 2;
  e.hasKeyboardMap = true;
  e.cyrillicGlyphs = true;
  e.letterTable = CyrillicLetters;
  e.menuText = menuText("1,Lektion eingeben,Lektion wählen,Russ. Tastatur,Ende,",
                        "90,Vokabeln prüfen,Erfolgsübersicht,Ruß-Mann-Spiel,,",
                        "163,Deutsch-Russisch,Russisch-Deutsch,,,");
  e.foreignBoxTitle = "Russisch:";
  // No character from 156 up: in this edition those codes are Cyrillic letters.
  e.tickerText = cp437(
      "Willkommen bei Glossomat, Ihrem Vokabeltrainer für Russisch!  "
      "Laden Sie eine Lektion mit Alt+L und \"Lektion wählen\", blättern Sie mit den "
      "Pfeiltasten links und rechts durch die Wörter und starten Sie die Abfrage mit Alt+M "
      "und \"Vokabeln prüfen\".  Mit \"Russ. Tastatur\" legen Sie fest, welche Taste welchen "
      "kyrillischen Buchstaben schreibt; bei der Abfrage können Sie die Buchstaben auch mit "
      "der Maus aus der Tabelle klicken.  Unter Alt+S wählen Sie die Richtung, unter Alt+W "
      "und Alt+A Zeitlimit, Reihenfolge und Anzahl.  F1 öffnet jederzeit die Hilfe zum "
      "Bildschirm, ESC beendet das Programm.  Viel Erfolg beim Lernen!");
  e.mouseMenuStartsAtFirstItem = true;
  return e;
}

}  // namespace

const Edition& englishEdition() {
  // A function-local static, built on the first call and the same object on every later call.
  static const Edition edition = makeEnglish();
  return edition;
}

const Edition& russianEdition() {
  static const Edition edition = makeRussian();
  return edition;
}

}  // namespace glossomat
