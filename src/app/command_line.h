#pragma once
// The programs' command line: a few options for the terminal and the desktop entry, and
// otherwise the command tail the program itself reads (a lesson name, or "?" for the banner).
#include <string>

#include "editions/edition.h"

namespace glossomat {

struct AppCommand {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  bool userFolder = false;  // --user-folder: run in the user's own folder for the edition
  std::string commandTail;  // the remaining arguments joined with blanks, code page 437
  std::string error;        // for UsageError: what was wrong
};

// Options start with "-" and come before the lesson name; "--" ends them. An argument with
// a "?" in it is never an option, so "?" and "-?" still show the banner.
AppCommand parseAppCommand(int argc, const char* const* argv);

// The usage lines, and the text --help prints (usage, options, examples).
std::string appUsage(const std::string& program);
std::string appHelp(const std::string& program, const Edition& edition);

}  // namespace glossomat
