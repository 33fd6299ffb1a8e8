#include "app/run_app.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "frame/startup.h"
#include "host/sdl/sdl_host.h"
#include "platform/cp437.h"
#include "platform/machine.h"

namespace glossomat {

int runApp(const Edition& edition, int argc, char** argv) {
  // The command tail as the program sees it: the arguments joined with blanks, in code page
  // 437 like every text inside the program, so that a lesson named "Wörter.voc" is found.
  std::string commandTail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandTail += ' ';
    commandTail += cp437FromArgument(argv[i]);
  }

  std::error_code ec;
  std::filesystem::path workDir = std::filesystem::current_path(ec);
  if (ec) workDir = ".";
  // Read-only data files missing in the working folder are found beside the build, then
  // where the program is installed.
  std::vector<std::filesystem::path> dataDirs;
#ifdef GLOSSOMAT_BUILD_DATA_DIR
  dataDirs.emplace_back(GLOSSOMAT_BUILD_DATA_DIR);
#endif
#ifdef GLOSSOMAT_DATA_DIR
  dataDirs.emplace_back(GLOSSOMAT_DATA_DIR);
#endif

  SdlHost host;
  Machine machine(host, workDir, dataDirs);
  return runProgram(machine, edition, std::move(commandTail));
}

}  // namespace glossomat
