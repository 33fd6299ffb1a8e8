#pragma once
// Lesson files (".VOC") and the word store: a header line with the file's own name, then one
// line per pair, foreign word, "_", German word.
#include <string>

#include "frame/program.h"

namespace glossomat {

// Splits a pair line at its first "_": the foreign word before it, the German word after it
// (further "_" included). A line without "_" is all foreign word.
void splitPairLine(const std::string& line, std::string& foreign, std::string& german);

// Reads pair lines from the file open for line input on the channel (after its header) into
// the store from index 0, at most 1000 of them. Returns the number of pairs read; a failed
// read ends the reading and keeps what was stored.
int readLessonPairs(Program& program, int channel);

// Loads the lesson named by lessonName at start-up, printing "VOKABELN... " and the count.
// Returns false when the file cannot be opened: the name and " HET!" are shown, the bell
// rings, a key has been awaited, and the program must end. `pathAsTyped`, when given, is the
// same name in the case the user typed it; it is what is opened (names match whatever the
// case of their letters, the name exactly as given first).
bool loadLessonAtStart(Program& program, const std::string& pathAsTyped = {});

// Sets lessonName to baseName + ".VOC" and writes the whole store there: the header, then
// every non-empty pair of indices 0 to 1000. Failures are not reported.
void writeLessonFile(Program& program, const std::string& baseName);

}  // namespace glossomat
