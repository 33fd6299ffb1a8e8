#pragma once
// Replacing a file safely: the new contents go to a new file beside the old one, created
// under a unique hidden name (".NAME.new-PID-N") exclusively and never through a link, and
// are renamed over the old file only when complete. A full disk or a crash never damages
// the old contents. Shared by the program's output files and the command-line tools.
//
// What is replaced is the file itself: a symbolic link stays a link and the file it points
// to gets the new contents (its temporary lies in that file's folder). A file whose
// permission bits allow no writing is read-only, whoever runs the program, and is left alone.
#include <filesystem>
#include <string_view>

namespace glossomat {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();  // abandons an unfinished replacement
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Starts replacing (or creating) the file at `path`. 0, or an errno value: EACCES for a
  // read-only file, EISDIR or EINVAL for something that is no regular file, ELOOP for links
  // that lead nowhere, or what creating the temporary failed with.
  int begin(const std::filesystem::path& path);
  // Appends bytes to the new contents. 0 or an errno value (ENOSPC for a full disk).
  int write(std::string_view bytes);
  // Puts the new file in place of the old. 0 or an errno value; on failure the old file
  // stays as it was and the temporary is removed.
  int commit();
  // Removes the temporary; the old file stays as it was.
  void abandon();

  bool active() const { return fd_ >= 0; }
  // The file that is replaced (links followed) and its temporary.
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  int fd_ = -1;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

// The file a name finally stands for: symbolic links followed until a name that is no link
// (which may not exist yet). 0 or an errno value (ELOOP for a loop of links).
int followLinks(const std::filesystem::path& path, std::filesystem::path& file);

// Removes what interrupted replacements left in a folder: regular files named
// ".NAME.new-PID-N" whose process no longer runs. Nothing else is touched. Returns how many
// were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace glossomat
