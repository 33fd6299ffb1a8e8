#pragma once
// Where the tests find the compiled edition data, the data sources and the tool programs.
#include <filesystem>
#include <string>

namespace glossomat::tools {

inline std::filesystem::path builtData(const std::string& name) {
  return std::filesystem::path(GLOSSOMAT_BUILD_DIR) / "data" / name;
}

inline std::filesystem::path dataSource(const std::string& name) {
  return std::filesystem::path(GLOSSOMAT_SOURCE_DIR) / "data" / name;
}

inline std::filesystem::path toolProgram(const std::string& name) {
  return std::filesystem::path(GLOSSOMAT_BUILD_DIR) / "tools" / name;
}

}  // namespace glossomat::tools
