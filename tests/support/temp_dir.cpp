/*
 * Creates a uniquely named folder under the system temporary directory and resolves the names
 * given to write, read and exists relative to it. On destruction it adds owner permissions
 * throughout so that remove_all can delete everything, and every cleanup error is swallowed so the
 * destructor never throws.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace glossomat {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glossomat-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why the pattern is a mutable string passed
  // through data().
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only subfolders behind; make them writable so removal succeeds.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    // Symlinked folders are skipped so that no permissions change on a target outside the folder.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ec);
  // remove_all needs write and search permission on each folder, which the steps above supply.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  auto file = path_ / std::filesystem::path(std::string(name));
  // Throws when the subfolders cannot be made, since no error_code is passed.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TempDir::read(std::string_view name) const {
  std::ifstream in(path_ / std::filesystem::path(std::string(name)), std::ios::binary);
  // When the file cannot be opened the stream yields no bytes, so the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(std::string_view name) const {
  std::error_code ec;
  // An error while checking reads as false.
  return std::filesystem::exists(path_ / std::filesystem::path(std::string(name)), ec);
}

}  // namespace glossomat
