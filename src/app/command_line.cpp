/*
 * Turns argv into an AppCommand. Leading options are read one by one until the first argument that
 * is not an option, and everything after that becomes the command tail in code page 437. Help and
 * version return at once, and an unknown option stops with a usage error. appUsage and appHelp
 * build the texts printed for those actions, and appHelp fills in the edition's data file names
 * and its folder.
 */
#include "app/command_line.h"

#include <string_view>

#include "platform/cp437.h"

namespace glossomat {

AppCommand parseAppCommand(int argc, const char* const* argv) {
  AppCommand command;
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view a = argv[i];
    // The scan stops at a lone character such as "-", at anything not starting with '-', and at
    // any argument containing '?'; e.g. "-?" ends the scan and becomes part of the tail.
    if (a.size() < 2 || a[0] != '-' || a.find('?') != std::string_view::npos) break;
    if (a == "--") {
      // Step past "--" so that it is not part of the tail.
      ++i;
      break;
    }
    if (a == "--help" || a == "-h") {
      command.action = AppCommand::Action::Help;
      return command;
    }
    if (a == "--version") {
      command.action = AppCommand::Action::Version;
      return command;
    }
    if (a == "--user-folder") {
      command.userFolder = true;
      continue;
    }
    command.action = AppCommand::Action::UsageError;
    command.error = "unknown option " + std::string(a);
    return command;
  }
  // The command tail as the program sees it, in code page 437 like every text inside the
  // program, so that a lesson named "Wörter.voc" is found.
  for (int first = i; i < argc; ++i) {
    // One blank goes between arguments and none before the first; e.g. ESSEN.VOC and X give
    // "ESSEN.VOC X".
    if (i > first) command.commandTail += ' ';
    command.commandTail += cp437FromArgument(argv[i]);
  }
  return command;
}

std::string appUsage(const std::string& program) {
  return "usage: " + program + " [--user-folder] [LESSON.VOC]\n       " + program + " ?\n";
}

std::string appHelp(const std::string& program, const Edition& edition) {
  const std::string folder = edition.id == EditionId::Russian ? "russian" : "english";
  return appUsage(program) +
         "\n"
         "The vocabulary trainer in a window. Lessons (*.VOC), the statistics file " +
         edition.languageWord + ".hsc" +
         (edition.hasKeyboardMap ? "\nand the keyboard map " + edition.languageWord + ".kbd"
                                 : std::string()) +
         " live in the current folder.\nLESSON.VOC is loaded at the start; \"?\" shows the banner.\n"
         "\n"
         "options:\n"
         "  --user-folder  run in the user's own folder, $XDG_DATA_HOME/glossomat/" +
         folder +
         "\n"
         "                 (default ~/.local/share/glossomat/" +
         folder +
         "), made with the sample\n"
         "                 lessons on the first start (the desktop menu starts it so)\n"
         "  -h, --help     this text\n"
         "  --version      the release number\n"
         "\n"
         "examples:\n"
         "  " +
         program + "                 in the current folder\n  " + program +
         " ESSEN.VOC       with a lesson loaded\n  " + program +
         " --user-folder   as the desktop menu starts it\n"
         "\n"
         "window settings: GLOSSOMAT_SCALE, GLOSSOMAT_ASPECT, GLOSSOMAT_FULLSCREEN, GLOSSOMAT_VOLUME\n";
}

}  // namespace glossomat
