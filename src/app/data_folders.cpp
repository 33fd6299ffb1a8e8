/*
 * Finds the data and sample folders from where the program runs. A program in its build folder
 * uses only the build's data; otherwise the folder beside the program comes first and the install
 * prefix's folder after it.
 */
#include "app/data_folders.h"

#include <system_error>

namespace glossomat {

namespace fs = std::filesystem;

namespace {

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Any error, such as a missing path, counts as a different folder.
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

DataFolders findDataFolders(const fs::path& program, const fs::path& buildDir, const fs::path& dataFromBin,
                            const fs::path& installedData) {
  DataFolders folders;
  const fs::path bin = program.parent_path();
  if (!program.empty() && !buildDir.empty() && sameFolder(bin, buildDir)) {
    folders.data.push_back(buildDir / "data");
    folders.samples = buildDir / "data";
    return folders;
  }
  if (!program.empty()) folders.data.push_back((bin / dataFromBin).lexically_normal());
  if (!installedData.empty() && (folders.data.empty() || !sameFolder(folders.data[0], installedData)))
    folders.data.push_back(installedData);
  for (const fs::path& data : folders.data) {
    std::error_code ec;
    // The first candidate's samples folder is the fallback, and the first candidate that really
    // has a samples folder wins.
    if (folders.samples.empty() || fs::is_directory(data / "samples", ec)) folders.samples = data / "samples";
    if (fs::is_directory(data / "samples", ec)) break;
  }
  return folders;
}

fs::path runningProgram() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program;
}

}  // namespace glossomat
