/*
 * Sets up a Program on a headless host in a temporary working folder. Optionally, the build's data
 * folder is added as a second place to look for data files. putDataFile copies one of those build
 * files into the working folder.
 */
#include "support/program_fixture.h"

#include <stdexcept>
#include <system_error>

namespace glossomat {

namespace {

std::vector<std::filesystem::path> dataDirsFor(bool withBuildData) {
  // With build data off, the Machine is given no data folders besides the working folder.
  if (!withBuildData) return {};
  return {HeadlessProgram::buildDataDir()};
}

}  // namespace

HeadlessProgram::HeadlessProgram(const Edition& edition, bool withBuildData, double timeOfDay)
    : host(timeOfDay), machine(host, dir.path(), dataDirsFor(withBuildData)), program(machine, edition) {}

std::filesystem::path HeadlessProgram::buildDataDir() {
  return std::filesystem::path(GLOSSOMAT_BUILD_DIR) / "data";
}

void HeadlessProgram::putDataFile(std::string_view name, std::string_view as) const {
  const auto from = buildDataDir() / std::filesystem::path(std::string(name));
  // An empty `as` keeps the original name, and an existing target is overwritten. A failed copy
  // throws with the source path and the error text.
  const auto to = dir.path() / std::filesystem::path(std::string(as.empty() ? name : as));
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) throw std::runtime_error("cannot copy the data file " + from.string() + ": " + ec.message());
}

}  // namespace glossomat
