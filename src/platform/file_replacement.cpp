#include "platform/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <string>
#include <system_error>

namespace glossomat {

namespace fs = std::filesystem;

namespace {

constexpr int MaxLinkHops = 40;
constexpr int MaxNameAttempts = 100;
constexpr std::string_view TemporaryInfix = ".new-";

// Numbers the temporaries of this process; names stay unique across every Files object and
// every thread of it.
std::atomic<unsigned> temporaryCounter{0};

// A whole number made only of decimal digits, at most `limit`; -1 otherwise.
long long digitsValue(std::string_view text, long long limit) {
  if (text.empty() || text.size() > 19) return -1;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > limit) return -1;
  }
  return value;
}

// The process id in a name ".NAME.new-PID-N", or -1 when the name is not of that form.
long long temporaryOwner(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return -1;
  auto infix = name.rfind(TemporaryInfix);
  if (infix == std::string_view::npos || infix < 2) return -1;  // NAME must not be empty
  auto numbers = name.substr(infix + TemporaryInfix.size());
  auto dash = numbers.find('-');
  if (dash == std::string_view::npos) return -1;
  if (digitsValue(numbers.substr(dash + 1), LLONG_MAX / 10) < 0) return -1;
  return digitsValue(numbers.substr(0, dash), INT_MAX);
}

bool processRuns(long long pid) {
  // A process we may not signal still runs; only "no such process" means it is gone.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

int followLinks(const fs::path& path, fs::path& file) {
  fs::path current = path;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      file = current;  // a new file, or a link to a file not yet there
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      file = current;
      return 0;
    }
    std::error_code ec;
    fs::path to = fs::read_symlink(current, ec);
    if (ec) return ec.value();
    current = to.is_absolute() ? to : current.parent_path() / to;
  }
  return ELOOP;
}

FileReplacement::~FileReplacement() {
  abandon();
}

int FileReplacement::begin(const fs::path& path) {
  abandon();
  fs::path target;
  if (int err = followLinks(path, target)) return err;

  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (!hadOld && errno != ENOENT) return errno;
  if (hadOld) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return EINVAL;  // a device or a pipe is never replaced by a file
    // No write bit at all is the read-only attribute, also for the superuser, who could
    // otherwise write anything.
    if ((old.st_mode & 0222) == 0) return EACCES;
    if (::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) return errno;
  }

  const fs::path folder = target.parent_path();
  const std::string prefix =
      "." + target.filename().string() + std::string(TemporaryInfix) + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
    fs::path temporary = folder / (prefix + std::to_string(++temporaryCounter));
    // Exclusive creation never opens an existing file, and O_NOFOLLOW never a planted link.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (hadOld) {
      // The new file keeps the old one's owner (where we may set it) and permissions.
      [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);
      ::fchmod(fd, old.st_mode & 07777);
    }
    fd_ = fd;
    target_ = std::move(target);
    temporary_ = std::move(temporary);
    return 0;
  }
  return EEXIST;
}

int FileReplacement::write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    auto done = ::write(fd_, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (done == 0) return ENOSPC;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return 0;
}

int FileReplacement::commit() {
  if (fd_ < 0) return EBADF;
  int err = ::fsync(fd_) != 0 ? errno : 0;
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  if (!err && ::rename(temporary_.c_str(), target_.c_str()) != 0) err = errno;
  if (err) ::unlink(temporary_.c_str());
  return err;
}

void FileReplacement::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

int removeStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const long long pid = temporaryOwner(name);
    if (pid <= 0 || pid == ::getpid() || processRuns(pid)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace glossomat
