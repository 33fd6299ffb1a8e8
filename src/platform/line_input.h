#pragma once
// Reading text the way the program reads its files: lines end at CR LF, a lone CR or a lone
// LF, or at the end of the file; the end-of-file mark (Ctrl+Z) that DOS editors put after the
// last line ends the file. The lesson converter reads lessons through the same class, so that
// it sees exactly the pairs the program sees.
#include <cstdint>
#include <string>

namespace glossomat {

class LineInput {
 public:
  // Reads from an open file descriptor (not owned, not closed here).
  explicit LineInput(int fd) : fd_(fd) {}
  // Reads from bytes already in memory.
  explicit LineInput(std::string bytes) : buffer_(std::move(bytes)) {}

  // True when no line (and no byte) is left.
  bool atEnd();
  // The next line without its line end; false (line unchanged) at the end.
  bool readLine(std::string& line);
  // The next byte; false at the end. The end-of-file mark is an ordinary byte here.
  bool readByte(char& byte);

 private:
  // Makes at least one unread byte available; false when none is left.
  bool fill();
  // Only the end-of-file mark is left.
  bool onlyEndMarkLeft();

  int fd_ = -1;  // -1: everything is in buffer_
  std::string buffer_;
  std::size_t pos_ = 0;
};

}  // namespace glossomat
