#pragma once
// Where a program finds its read-only edition data and the sample lessons: beside the build
// for the program in the build folder, else in the installed data folder found from the
// program's own place (so an installed tree works under any prefix and after being moved).
#include <filesystem>
#include <vector>

namespace glossomat {

struct DataFolders {
  std::vector<std::filesystem::path> data;  // searched in order for missing read-only files
  std::filesystem::path samples;            // holds lessons/<edition>/ and the keyboard map
};

// program: the running program's file. buildDir: the build folder the program was made in;
// dataFromBin: the data folder relative to the installed program's folder; installedData: the
// data folder of the configured install prefix.
DataFolders findDataFolders(const std::filesystem::path& program, const std::filesystem::path& buildDir,
                            const std::filesystem::path& dataFromBin,
                            const std::filesystem::path& installedData);

// The running program's file (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path runningProgram();

}  // namespace glossomat
