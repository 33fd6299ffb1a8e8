#pragma once
// A fresh temporary folder for one test, removed with everything in it when it goes away.
#include <filesystem>
#include <string>
#include <string_view>

namespace glossomat {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes (creating or replacing) a file below the folder; missing subfolders are made.
  void write(std::string_view name, std::string_view bytes) const;
  // The bytes of a file below the folder; empty when it cannot be read.
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace glossomat
