#pragma once
// The file services: numbered channels in one working folder, names matched whatever the
// case of their letters. Every operation returns 0 or a positive error code and has no
// effect when it fails; it never throws. Callers keep the failure trap (errorFlag).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace glossomat {

// Error codes as the program's failure trap sees them.
namespace fileError {
constexpr int IllegalFunctionCall = 5;
constexpr int BadFileNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadFileName = 64;
constexpr int PathAccessError = 75;
}  // namespace fileError

enum class FileMode {
  Input,   // line and byte reading; missing file: FileNotFound
  Output,  // creates or replaces; the old file stays intact until the channel is closed. A
           // link's target is replaced (the link stays); a file without write permission
           // bits is read-only (PathAccessError)
  Binary,  // byte access at any position; a missing file is created empty
};

class Files {
 public:
  // workDir: where files are read and written. dataDirs: read-only folders searched, in
  // order, after workDir when a file opened for Input (or loaded as an image) is missing.
  explicit Files(std::filesystem::path workDir, std::vector<std::filesystem::path> dataDirs = {});
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  int open(int channel, std::string_view name, FileMode mode);
  int close(int channel);  // closing a channel that is not open is no error
  void closeAll();

  // Line input: the bytes up to CR LF (a lone LF, or no line end at the very end of the
  // file, also ends a line). InputPastEnd at the end of the file.
  int readLine(int channel, std::string& line);
  // Output: the text followed by CR LF / the bytes unchanged.
  int writeLine(int channel, std::string_view text);
  int write(int channel, std::string_view bytes);
  // One byte as a one-character text; empty (and an error) when none could be read.
  int readByte(int channel, std::string& byte);
  // True when no byte is left (also for a channel that is not open).
  bool eof(int channel) const;
  // Length in bytes of the file open on the channel, -1 if none is open.
  std::int64_t length(int channel) const;

  int remove(std::string_view name);

  // Removes what saves interrupted by a crash left in the working folder (hidden new files
  // of processes that no longer run). Returns how many were removed.
  int removeLeftoverTemporaries();

  // Directory search: names of files in the working folder matching a pattern with * and ?
  // (case ignored), reported in capital letters, sorted. Empty text when no (more) match.
  std::string findFirst(std::string_view pattern);
  std::string findNext();

  // Memory-image load: a 7-byte header (byte 253, two ignored words, the body length),
  // then the body, copied into dest from its first word. FileNotFound for a missing file,
  // another code for a wrong first byte or a body that does not fit; dest is then unchanged.
  int loadImage(std::string_view name, std::span<Word> dest);

  // The path a name resolves to in the working folder (case ignored), or in a data folder
  // for reading; nothing when no such file exists. A name containing '/' is opened there,
  // relative to the working folder or absolute, every component matched whatever its case
  // (the name exactly as given first).
  std::optional<std::filesystem::path> resolveExisting(std::string_view name, bool includeDataDirs) const;

  const std::filesystem::path& workDir() const { return workDir_; }

  // Called whenever a file in the working folder is complete (an output or binary channel
  // closed, a file removed): a host whose storage is not the disk writes it back then.
  void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  struct Channel;
  std::filesystem::path workDir_;
  std::vector<std::filesystem::path> dataDirs_;
  std::map<int, std::unique_ptr<Channel>> channels_;
  std::vector<std::string> found_;
  std::size_t foundNext_ = 0;
  std::function<void()> changed_;
};

}  // namespace glossomat
