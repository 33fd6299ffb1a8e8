/*
 * Runs an edition as a desktop program. It parses the command line and answers help, version and
 * usage errors on the terminal. Otherwise it finds the data folders, picks the working folder and
 * starts the program on an SDL host. With --user-folder the edition's own folder is made first
 * when it is missing; without it the current folder is used.
 */
#include "app/run_app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/data_folders.h"
#include "app/startup.h"
#include "app/user_folder.h"
#include "glossomat/version.h"
#include "host/sdl/sdl_host.h"
#include "platform/machine.h"

namespace glossomat {

int runApp(const Edition& edition, int argc, char** argv) {
  const std::string name = edition.id == EditionId::Russian ? "glossomat-russian" : "glossomat-english";
  const AppCommand command = parseAppCommand(argc, argv);
  switch (command.action) {
    case AppCommand::Action::Help:
      std::cout << appHelp(name, edition);
      return 0;
    case AppCommand::Action::Version:
      std::cout << name << " " << Version << "\n";
      return 0;
    case AppCommand::Action::UsageError:
      std::cerr << name << ": " << command.error << "\n"
                << appUsage(name) << "Try '" << name << " --help'.\n";
      // Exit code 2 marks a usage error; 1 marks a failure to set up the user folder.
      return 2;
    case AppCommand::Action::Run:
      break;
  }

  const DataFolders folders =
      findDataFolders(runningProgram(), GLOSSOMAT_BUILD_DIR, GLOSSOMAT_DATA_FROM_BIN, GLOSSOMAT_DATA_DIR);
  std::filesystem::path workDir;
  if (command.userFolder) {
    // The edition folder is the part of the name after the dash, e.g. "russian" from
    // glossomat-russian.
    const std::string editionFolder = name.substr(name.find('-') + 1);
    const auto folder = userFolderPath(editionFolder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder) {
      std::cerr << name << ": --user-folder needs HOME or XDG_DATA_HOME\n";
      return 1;
    }
    const std::string error = prepareUserFolder(*folder, folders.samples, editionFolder,
                                                edition.hasKeyboardMap ? edition.languageWord + ".kbd" : "");
    if (!error.empty()) {
      std::cerr << name << ": " << error << "\n";
      return 1;
    }
    workDir = *folder;
  } else {
    std::error_code ec;
    workDir = std::filesystem::current_path(ec);
    // If the current folder cannot be read, "." is used instead.
    if (ec) workDir = ".";
  }

  SdlHost host;
  Machine machine(host, workDir, folders.data);
  return runProgram(machine, edition, command.commandTail);
}

}  // namespace glossomat
