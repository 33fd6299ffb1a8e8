#pragma once
// A program on the headless host in a fresh working folder: what nearly every test of the
// program's behaviour starts from. Script the input on `host`, run an operation on
// `program`, then look at `machine.screen`, `host.tones()` and the files in `dir`.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "frame/program.h"
#include "host/headless/headless_host.h"
#include "platform/machine.h"
#include "support/temp_dir.h"

namespace glossomat {

struct HeadlessProgram {
  // withBuildData: read-only data files (glyph set, help, maze) missing in the working
  // folder are found in the build's data folder, as the installed program finds them.
  explicit HeadlessProgram(const Edition& edition = englishEdition(), bool withBuildData = false,
                           double timeOfDay = 36000.0);

  // Puts a file into the working folder.
  void putFile(std::string_view name, std::string_view bytes) const { dir.write(name, bytes); }
  // Copies a file the build made in its data folder into the working folder.
  void putDataFile(std::string_view name, std::string_view as = {}) const;
  std::string readFile(std::string_view name) const { return dir.read(name); }
  bool fileExists(std::string_view name) const { return dir.exists(name); }

  // The build's data folder.
  static std::filesystem::path buildDataDir();

  TempDir dir;
  HeadlessHost host;
  Machine machine;
  Program program;
};

// The same as a GoogleTest fixture (English edition, no build data).
class ProgramFixture : public ::testing::Test, public HeadlessProgram {
 protected:
  explicit ProgramFixture(const Edition& edition = englishEdition(), bool withBuildData = false)
      : HeadlessProgram(edition, withBuildData) {}
};

}  // namespace glossomat
