#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/cp437.h"
#include "platform/file_replacement.h"
#include "platform/line_input.h"

namespace glossomat {

namespace fs = std::filesystem;

namespace {

// Output is collected and written in blocks of this size.
constexpr std::size_t BlockSize = 64 * 1024;
// A name with folders is matched component by component; this bounds the tries when many
// entries differ only in the case of their letters.
constexpr int MaxPathTries = 1000;

int codeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return fileError::FileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return fileError::DiskFull;
    case ENAMETOOLONG:
      return fileError::BadFileName;
    default:
      return fileError::PathAccessError;
  }
}

// Capital form of a code page 437 letter: a-z and the accented small letters that have a
// capital in the code page, as the directory search reports names.
unsigned char capital(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 129:
      return 154;  // ü
    case 130:
      return 144;  // é
    case 132:
      return 142;  // ä
    case 134:
      return 143;  // å
    case 135:
      return 128;  // ç
    case 145:
      return 146;  // æ
    case 148:
      return 153;  // ö
    case 164:
      return 165;  // ñ
    default:
      return c;
  }
}

std::string capitals(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(capital(static_cast<unsigned char>(c)));
  return out;
}

// Glob match with * (any run) and ? (one character), letters compared as capitals.
bool globMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || capital(static_cast<unsigned char>(pattern[p])) ==
                                         capital(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A program name (code page 437) split into the folder part as given and the last component.
struct SplitName {
  std::string folder;  // code page 437; relative or absolute, empty for a plain name
  std::string last;    // code page 437
  bool hasFolder = false;
};

SplitName splitName(std::string_view name) {
  SplitName s;
  auto slash = name.rfind('/');
  if (slash == std::string_view::npos) {
    s.last = std::string(name);
  } else {
    s.hasFolder = true;
    s.folder = slash == 0 ? "/" : std::string(name.substr(0, slash));
    s.last = std::string(name.substr(slash + 1));
  }
  return s;
}

bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);  // follows links
}

// The entries of a folder whose name is `part` whatever the case of its letters: the exact
// name first (when it exists), then the others in sorted order.
std::vector<fs::path> entriesNamed(const fs::path& folder, const std::string& part) {
  std::vector<fs::path> found;
  std::error_code ec;
  auto exact = folder / utf8FromCp437(part);
  const bool exactExists = fs::exists(fs::symlink_status(exact, ec));
  const auto wanted = capitals(part);
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (exactExists && it->path().filename() == exact.filename()) continue;
    auto converted = tryCp437(it->path().filename().string());
    if (converted && capitals(*converted) == wanted) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  if (exactExists) found.insert(found.begin(), exact);
  return found;
}

// The entry of a folder whose name matches `last` whatever the case of its letters; an
// exact match wins, otherwise the first in sorted order. Only files when filesOnly.
std::optional<fs::path> matchInFolder(const fs::path& folder, const std::string& last, bool filesOnly) {
  // The exact name needs no look through the folder (the chooser opens every lesson listed).
  std::error_code ec;
  auto exact = folder / utf8FromCp437(last);
  if (fs::exists(exact, ec) && (!filesOnly || isRegularFile(exact))) return exact;
  for (const auto& entry : entriesNamed(folder, last))
    if (!filesOnly || isRegularFile(entry)) return entry;
  return std::nullopt;
}

// Follows the components of a name from `from`, each matched whatever the case of its
// letters (the name exactly as given is tried first), to a file (wantFile) or a folder.
std::optional<fs::path> matchPath(const fs::path& from, std::span<const std::string> parts, bool wantFile,
                                  int& tries) {
  if (parts.empty()) {
    std::error_code ec;
    if (wantFile ? isRegularFile(from) : fs::is_directory(from, ec)) return from;
    return std::nullopt;
  }
  const std::string& part = parts.front();
  const auto rest = parts.subspan(1);
  if (part.empty() || part == ".") return matchPath(from, rest, wantFile, tries);
  if (part == "..") return matchPath(from / "..", rest, wantFile, tries);
  // The name exactly as given first, without a look through the folder.
  auto exact = from / utf8FromCp437(part);
  if (auto found = matchPath(exact, rest, wantFile, tries)) return found;
  for (const auto& entry : entriesNamed(from, part)) {
    if (entry == exact) continue;
    if (--tries < 0) return std::nullopt;
    std::error_code ec;
    if (!rest.empty() && !fs::is_directory(entry, ec)) continue;
    if (auto found = matchPath(entry, rest, wantFile, tries)) return found;
  }
  return std::nullopt;
}

// The components of a name between its slashes.
std::vector<std::string> components(std::string_view name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    auto end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    parts.emplace_back(name.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Names that may be written: inside the working folder, no way out of it.
bool staysInside(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    auto end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    auto part = name.substr(start, end - start);
    if (part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool usableName(std::string_view name) {
  if (name.empty() || name.back() == '/') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  auto last = name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
  return last != "." && last != "..";
}

// The folder a name's folder part stands for, each component matched whatever the case of
// its letters; the working folder for a plain name.
std::optional<fs::path> matchFolder(const fs::path& workDir, const std::string& folder) {
  if (folder.empty()) return workDir;
  int tries = MaxPathTries;
  return matchPath(folder.front() == '/' ? fs::path("/") : workDir, components(folder), false, tries);
}

}  // namespace

struct Files::Channel {
  FileMode mode = FileMode::Input;
  int fd = -1;  // Input and Binary

  // Input: the program's line reading over the file.
  std::optional<LineInput> input;

  // Output: the new file that replaces the old one when closed, and what is not yet written.
  FileReplacement replacement;
  std::string writeBuffer;
  std::int64_t written = 0;
  int failure = 0;  // the first failed write; the old file then stays

  // Binary: the position of the next byte.
  std::int64_t position = 0;
  bool readOnly = false;

  ~Channel() {
    if (fd >= 0) ::close(fd);
  }

  int flush() {
    if (failure) return failure;
    if (int err = replacement.write(writeBuffer)) failure = codeFromErrno(err);
    writeBuffer.clear();
    return failure;
  }

  std::int64_t fileSize() const {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
  }
};

Files::Files(fs::path workDir, std::vector<fs::path> dataDirs)
    : workDir_(std::move(workDir)), dataDirs_(std::move(dataDirs)) {}

Files::~Files() {
  closeAll();
}

std::optional<fs::path> Files::resolveExisting(std::string_view name, bool includeDataDirs) const {
  if (!usableName(name)) return std::nullopt;
  auto split = splitName(name);
  if (split.hasFolder) {
    // A name with a folder in it means that folder (every component matched whatever its
    // case); only plain names are looked up in the read-only data folders.
    int tries = MaxPathTries;
    return matchPath(name.front() == '/' ? fs::path("/") : workDir_, components(name), true, tries);
  }
  if (auto found = matchInFolder(workDir_, split.last, true)) return found;
  if (includeDataDirs) {
    for (const auto& dir : dataDirs_)
      if (auto found = matchInFolder(dir, split.last, true)) return found;
  }
  return std::nullopt;
}

int Files::open(int channel, std::string_view name, FileMode mode) {
  if (channels_.count(channel)) return fileError::FileAlreadyOpen;
  if (!usableName(name)) return fileError::BadFileName;
  auto ch = std::make_unique<Channel>();
  ch->mode = mode;

  if (mode == FileMode::Input) {
    auto path = resolveExisting(name, true);
    if (!path) return fileError::FileNotFound;
    ch->fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (ch->fd < 0) return codeFromErrno(errno);
    ch->input.emplace(ch->fd);
    channels_[channel] = std::move(ch);
    return 0;
  }

  // Output and byte access write, and only ever inside the working folder.
  if (!staysInside(name)) return fileError::BadFileName;
  auto split = splitName(name);
  const auto folder = matchFolder(workDir_, split.folder);
  if (!folder) return fileError::PathAccessError;
  auto existing = matchInFolder(*folder, split.last, false);
  std::error_code ec;
  if (existing && fs::is_directory(*existing, ec)) return fileError::PathAccessError;
  const auto target = existing ? *existing : *folder / utf8FromCp437(split.last);

  if (mode == FileMode::Binary) {
    // A file without any write permission bit is read-only, also for the superuser.
    struct stat st {};
    const bool protectedFile = ::stat(target.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
    ch->fd = protectedFile ? -1 : ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (protectedFile || (ch->fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))) {
      // A file we may only read can still be read byte by byte.
      ch->fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
      ch->readOnly = true;
    }
    if (ch->fd < 0) return codeFromErrno(errno);
    channels_[channel] = std::move(ch);
    return 0;
  }

  // Output goes to a new file beside the file (beside a link's target); it replaces the file
  // only when the channel is closed after every write succeeded, so a full disk never
  // destroys the old contents. A read-only file is refused as DOS refuses it.
  if (int err = ch->replacement.begin(target))
    return err == ENOENT || err == EISDIR || err == EINVAL ? fileError::PathAccessError : codeFromErrno(err);
  channels_[channel] = std::move(ch);
  return 0;
}

int Files::close(int channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return 0;
  auto ch = std::move(it->second);
  channels_.erase(it);
  if (ch->mode != FileMode::Output) {
    const bool written = ch->mode == FileMode::Binary;
    ch.reset();
    if (written && changed_) changed_();
    return 0;
  }

  int code = ch->flush();
  if (code) {
    ch->replacement.abandon();
    return code;
  }
  if (int err = ch->replacement.commit()) {
    // A missing file here means the folder changed under us, not a lookup that failed.
    return err == ENOENT ? fileError::PathAccessError : codeFromErrno(err);
  }
  if (changed_) changed_();
  return 0;
}

void Files::closeAll() {
  while (!channels_.empty()) close(channels_.begin()->first);
}

int Files::readLine(int channel, std::string& line) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return fileError::BadFileNumber;
  auto& ch = *it->second;
  if (ch.mode != FileMode::Input) return fileError::BadFileMode;
  return ch.input->readLine(line) ? 0 : fileError::InputPastEnd;
}

int Files::writeLine(int channel, std::string_view text) {
  std::string withEnd(text);
  withEnd += "\r\n";
  return write(channel, withEnd);
}

int Files::write(int channel, std::string_view bytes) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return fileError::BadFileNumber;
  auto& ch = *it->second;
  switch (ch.mode) {
    case FileMode::Input:
      return fileError::BadFileMode;
    case FileMode::Output:
      if (ch.failure) return ch.failure;
      ch.writeBuffer.append(bytes);
      ch.written += static_cast<std::int64_t>(bytes.size());
      return ch.writeBuffer.size() >= BlockSize ? ch.flush() : 0;
    case FileMode::Binary: {
      if (ch.readOnly) return fileError::PathAccessError;
      std::size_t done = 0;
      while (done < bytes.size()) {
        auto n = ::pwrite(ch.fd, bytes.data() + done, bytes.size() - done, ch.position);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? codeFromErrno(errno) : fileError::DiskFull;
        done += static_cast<std::size_t>(n);
        ch.position += n;
      }
      return 0;
    }
  }
  return fileError::BadFileMode;
}

int Files::readByte(int channel, std::string& byte) {
  byte.clear();
  auto it = channels_.find(channel);
  if (it == channels_.end()) return fileError::BadFileNumber;
  auto& ch = *it->second;
  if (ch.mode == FileMode::Output) return fileError::BadFileMode;
  if (ch.mode == FileMode::Input) {
    char c = 0;
    if (!ch.input->readByte(c)) return fileError::InputPastEnd;
    byte.assign(1, c);
    return 0;
  }
  char c = 0;
  for (;;) {
    auto n = ::pread(ch.fd, &c, 1, ch.position);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return codeFromErrno(errno);
    if (n == 0) return fileError::InputPastEnd;
    break;
  }
  ++ch.position;
  byte.assign(1, c);
  return 0;
}

bool Files::eof(int channel) const {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return true;
  auto& ch = *it->second;
  switch (ch.mode) {
    case FileMode::Input:
      return ch.input->atEnd();
    case FileMode::Output:
      return true;
    case FileMode::Binary:
      return ch.position >= ch.fileSize();
  }
  return true;
}

std::int64_t Files::length(int channel) const {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return -1;
  const auto& ch = *it->second;
  return ch.mode == FileMode::Output ? ch.written : ch.fileSize();
}

int Files::removeLeftoverTemporaries() {
  return removeStaleTemporaries(workDir_);
}

int Files::remove(std::string_view name) {
  if (!usableName(name) || !staysInside(name)) return fileError::BadFileName;
  auto split = splitName(name);
  auto folder = matchFolder(workDir_, split.folder);
  auto path = folder ? matchInFolder(*folder, split.last, false) : std::nullopt;
  if (!path) return fileError::FileNotFound;
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(*path, ec))) return fileError::PathAccessError;
  if (::unlink(path->c_str()) != 0) return codeFromErrno(errno);
  if (changed_) changed_();
  return 0;
}

std::string Files::findFirst(std::string_view pattern) {
  found_.clear();
  foundNext_ = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(workDir_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    auto name = it->path().filename().string();
    // Hidden files (among them our own unfinished output) are not the program's files.
    if (name.empty() || name.front() == '.' || !isRegularFile(it->path())) continue;
    auto converted = tryCp437(name);
    if (!converted || !globMatch(pattern, *converted)) continue;
    found_.push_back(capitals(*converted));
  }
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  return findNext();
}

std::string Files::findNext() {
  if (foundNext_ >= found_.size()) return {};
  return found_[foundNext_++];
}

int Files::loadImage(std::string_view name, std::span<Word> dest) {
  auto path = resolveExisting(name, true);
  if (!path) return fileError::FileNotFound;
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return codeFromErrno(errno);

  // Header: the mark 253, segment and offset (not used), the body length; at most 64 KiB
  // of body follow, so the whole image is read at once.
  std::string bytes(7 + 65535, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    auto n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int code = codeFromErrno(errno);
      ::close(fd);
      return code;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);

  if (got < 7 || static_cast<unsigned char>(bytes[0]) != 253) return fileError::IllegalFunctionCall;
  const std::size_t bodyLength = static_cast<unsigned char>(bytes[5]) |
                                 (static_cast<std::size_t>(static_cast<unsigned char>(bytes[6])) << 8);
  if (got - 7 < bodyLength || bodyLength > dest.size() * 2) return fileError::IllegalFunctionCall;
  for (std::size_t i = 0; i < bodyLength; ++i) setImageByte(dest, i, static_cast<std::uint8_t>(bytes[7 + i]));
  return 0;
}

}  // namespace glossomat
