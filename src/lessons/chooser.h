#pragma once
// The lesson chooser: a small scrolling window listing the valid lesson files of the working
// folder; the one picked by key or click is loaded into the word store.
#include <string>
#include <vector>

#include "frame/program.h"

namespace glossomat {

// A lesson counts as loaded unless both words of pair 0 are empty.
bool lessonLoaded(const Program& program);

// Names of the files matching "*.voc" whose first line is their own name as the directory
// search reports it (capitals, with extension), in the order of the search; at most 1000.
std::vector<std::string> validLessonFiles(Program& program);

// The free memory figure of the load report, in bytes.
long freeMemoryBytes(const Program& program);

// Empties the word store, closes the menu the command came from, lists the lessons, lets the
// user pick one and loads it, then reports the pairs loaded and the free memory for a second
// (a key ends the pause early and stays for the next read). Esc, a click outside the list or
// an empty choice load nothing: the store stays empty (a new lesson can be typed), the report
// says 0, and lessonName stays as it was.
void chooseLesson(Program& program);

}  // namespace glossomat
