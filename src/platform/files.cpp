#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/cp437.h"

namespace glossomat {

namespace fs = std::filesystem;

namespace {

// Output is collected and written in blocks of this size.
constexpr std::size_t BlockSize = 64 * 1024;
constexpr char EndOfFileMark = 26;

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
  fs::path folder;   // relative or absolute, empty for a plain name
  std::string last;  // code page 437
  bool hasFolder = false;
};

SplitName splitName(std::string_view name) {
  SplitName s;
  auto slash = name.rfind('/');
  if (slash == std::string_view::npos) {
    s.last = std::string(name);
  } else {
    s.hasFolder = true;
    auto folder = name.substr(0, slash);
    s.folder = folder.empty() ? fs::path("/") : fs::path(utf8FromCp437(folder));
    s.last = std::string(name.substr(slash + 1));
  }
  return s;
}

bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);  // follows links
}

// The entry of a folder whose name matches `last` whatever the case of its letters; an
// exact match wins, otherwise the first in sorted order. Only files when filesOnly.
std::optional<fs::path> matchInFolder(const fs::path& folder, const std::string& last, bool filesOnly) {
  std::error_code ec;
  auto exact = folder / utf8FromCp437(last);
  if (fs::exists(exact, ec) && (!filesOnly || isRegularFile(exact))) return exact;

  const auto wanted = capitals(last);
  std::optional<fs::path> best;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    auto converted = tryCp437(it->path().filename().string());
    if (!converted || capitals(*converted) != wanted) continue;
    if (filesOnly && !isRegularFile(it->path())) continue;
    if (!best || it->path() < *best) best = it->path();
  }
  return best;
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

// Writes all bytes, retrying short writes; 0 or an error code.
int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    auto done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return codeFromErrno(errno);
    }
    if (done == 0) return fileError::DiskFull;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return 0;
}

}  // namespace

struct Files::Channel {
  FileMode mode = FileMode::Input;
  int fd = -1;

  // Input: bytes read ahead of the program.
  std::string readBuffer;
  std::size_t readPos = 0;

  // Output: the file being replaced, its temporary and what is not yet written.
  fs::path target;
  fs::path temporary;
  std::string writeBuffer;
  std::int64_t written = 0;
  int failure = 0;  // the first failed write; the old file then stays

  // Binary: the position of the next byte.
  std::int64_t position = 0;
  bool readOnly = false;

  ~Channel() {
    if (fd >= 0) ::close(fd);
  }

  // Input: makes at least one unread byte available; false at the end of the file.
  bool fill() {
    if (readPos < readBuffer.size()) return true;
    readBuffer.resize(BlockSize);
    readPos = 0;
    for (;;) {
      auto got = ::read(fd, readBuffer.data(), readBuffer.size());
      if (got < 0 && errno == EINTR) continue;
      readBuffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      return got > 0;
    }
  }

  // Input: only the end-of-file mark (Ctrl+Z, byte 26) that DOS editors put after the last
  // line is left; line reading treats it as the end of the file.
  bool onlyEndMarkLeft() const {
    return readPos + 1 == readBuffer.size() && readBuffer[readPos] == EndOfFileMark &&
           ::lseek(fd, 0, SEEK_CUR) == fileSize();
  }

  int flush() {
    if (failure) return failure;
    failure = writeAll(fd, writeBuffer.data(), writeBuffer.size());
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
  if (auto found = matchInFolder(workDir_ / split.folder, split.last, true)) return found;
  // A name with a folder in it means that folder; only plain names are looked up in the
  // read-only data folders.
  if (includeDataDirs && !split.hasFolder) {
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
    channels_[channel] = std::move(ch);
    return 0;
  }

  // Output and byte access write, and only ever inside the working folder.
  if (!staysInside(name)) return fileError::BadFileName;
  auto split = splitName(name);
  const auto folder = workDir_ / split.folder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return fileError::PathAccessError;
  auto existing = matchInFolder(folder, split.last, false);
  if (existing && fs::is_directory(*existing, ec)) return fileError::PathAccessError;
  const auto target = existing ? *existing : folder / utf8FromCp437(split.last);

  if (mode == FileMode::Binary) {
    ch->fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (ch->fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      // A file we may only read can still be read byte by byte.
      ch->fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
      ch->readOnly = true;
    }
    if (ch->fd < 0) return codeFromErrno(errno);
    channels_[channel] = std::move(ch);
    return 0;
  }

  // Output goes to a temporary beside the file; it replaces the file only when the channel
  // is closed after every write succeeded, so a full disk never destroys the old contents.
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  for (int attempt = 0; attempt < 100 && ch->fd < 0; ++attempt) {
    auto tempName = "." + target.filename().string() + ".new-" + std::to_string(::getpid()) + "-" +
                    std::to_string(++tempCounter_);
    ch->temporary = folder / tempName;
    ch->fd = ::open(ch->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (ch->fd < 0 && errno != EEXIST) return codeFromErrno(errno);
  }
  if (ch->fd < 0) return fileError::PathAccessError;
  if (hadOld) ::fchmod(ch->fd, old.st_mode & 07777);
  ch->target = target;
  channels_[channel] = std::move(ch);
  return 0;
}

int Files::close(int channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return 0;
  auto ch = std::move(it->second);
  channels_.erase(it);
  if (ch->mode != FileMode::Output) return 0;

  int code = ch->flush();
  if (!code && ::fsync(ch->fd) != 0) code = codeFromErrno(errno);
  const int fd = ch->fd;
  ch->fd = -1;
  if (::close(fd) != 0 && !code) code = codeFromErrno(errno);
  if (!code && ::rename(ch->temporary.c_str(), ch->target.c_str()) != 0) code = codeFromErrno(errno);
  if (code) {
    ::unlink(ch->temporary.c_str());
    // A missing file here means the folder changed under us, not a lookup that failed.
    return code == fileError::FileNotFound ? fileError::PathAccessError : code;
  }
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
  if (!ch.fill() || ch.onlyEndMarkLeft()) return fileError::InputPastEnd;

  std::string text;
  for (;;) {
    const char* begin = ch.readBuffer.data() + ch.readPos;
    const char* end = ch.readBuffer.data() + ch.readBuffer.size();
    const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
    text.append(begin, stop);
    ch.readPos += static_cast<std::size_t>(stop - begin);
    if (stop != end) {
      const char ended = *stop;
      ++ch.readPos;
      // CR LF is one line end.
      if (ended == '\r' && ch.fill() && ch.readBuffer[ch.readPos] == '\n') ++ch.readPos;
      break;
    }
    if (!ch.fill()) {  // a last line without a line end, maybe with the end-of-file mark
      if (!text.empty() && text.back() == EndOfFileMark) text.pop_back();
      break;
    }
  }
  line = std::move(text);
  return 0;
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
    if (!ch.fill()) return fileError::InputPastEnd;
    byte.assign(1, ch.readBuffer[ch.readPos++]);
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
      return !ch.fill() || ch.onlyEndMarkLeft();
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

int Files::remove(std::string_view name) {
  if (!usableName(name) || !staysInside(name)) return fileError::BadFileName;
  auto split = splitName(name);
  auto path = matchInFolder(workDir_ / split.folder, split.last, false);
  if (!path) return fileError::FileNotFound;
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(*path, ec))) return fileError::PathAccessError;
  if (::unlink(path->c_str()) != 0) return codeFromErrno(errno);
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
