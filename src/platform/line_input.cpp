/*
 * Reads lines and bytes from a descriptor through a buffer refilled 64 KiB at a time, or from
 * bytes held in memory. Every read starts with fill(), and atEnd() also counts a lone trailing
 * Ctrl+Z as the end.
 */
#include "platform/line_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace glossomat {

namespace {
// Bytes read ahead from a file at a time.
constexpr std::size_t BlockSize = 64 * 1024;
constexpr char EndOfFileMark = 26;
}  // namespace

bool LineInput::fill() {
  if (pos_ < buffer_.size()) return true;
  if (fd_ < 0) return false;
  buffer_.resize(BlockSize);
  pos_ = 0;
  for (;;) {
    auto got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    // A read error or end of file leaves the buffer empty, so pos_ 0 equals its size.
    buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return got > 0;
  }
}

bool LineInput::onlyEndMarkLeft() {
  // With a descriptor the mark ends the file only when the read offset has reached the file's
  // size.
  if (pos_ + 1 != buffer_.size() || buffer_[pos_] != EndOfFileMark) return false;
  if (fd_ < 0) return true;
  struct stat st {};
  return ::fstat(fd_, &st) == 0 && ::lseek(fd_, 0, SEEK_CUR) == st.st_size;
}

bool LineInput::atEnd() {
  return !fill() || onlyEndMarkLeft();
}

bool LineInput::readLine(std::string& line) {
  if (atEnd()) return false;
  std::string text;
  for (;;) {
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + buffer_.size();
    const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
    text.append(begin, stop);
    pos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) {
      const char ended = *stop;
      ++pos_;
      // CR LF is one line end.
      if (ended == '\r' && fill() && buffer_[pos_] == '\n') ++pos_;
      break;
    }
    if (!fill()) {  // a last line without a line end, maybe with the end-of-file mark
      if (!text.empty() && text.back() == EndOfFileMark) text.pop_back();
      break;
    }
  }
  line = std::move(text);
  return true;
}

bool LineInput::readByte(char& byte) {
  if (!fill()) return false;
  byte = buffer_[pos_++];
  return true;
}

}  // namespace glossomat
