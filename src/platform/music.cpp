// The music strings of the speaker: the subset of the PC's music macro language that the
// sound effects use, and a little more, so that any string plays without harm.
#include <algorithm>
#include <array>
#include <cctype>

#include "platform/speaker.h"

namespace glossomat {

namespace {

// Octave 6; lower octaves are derived by halving.
constexpr std::array<int, 12> TopOctave = {4186, 4435, 4699, 4978, 5274, 5588,
                                           5920, 6272, 6645, 7040, 7459, 7902};
// Semitones of the letters A to G above C.
constexpr std::array<int, 7> LetterNote = {9, 11, 0, 2, 4, 5, 7};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  char next() {
    skipBlanks();
    return pos_ < text_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])))
                               : '\0';
  }
  char peek() {
    skipBlanks();
    return pos_ < text_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])))
                               : '\0';
  }
  // A number if digits follow (capped, so huge ones cannot overflow); -1 otherwise.
  int number() {
    skipBlanks();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return -1;
    int value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = std::min(value * 10 + (text_[pos_] - '0'), 100000);
      ++pos_;
    }
    return value;
  }
  // Dots after a note or pause: each makes it half as long again.
  double dots() {
    double factor = 1.0;
    while (peek() == '.') {
      ++pos_;
      factor *= 1.5;
    }
    return factor;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool validLength(int n) {
  return n >= 1 && n <= 64;
}

// Seconds a note of 1/length of a whole note lasts.
double noteSeconds(const MusicState& state, int length, double dotFactor) {
  return 4.0 / length * 60.0 / state.tempo * dotFactor;
}

void addNote(std::vector<MusicEvent>& events, const MusicState& state, int frequency, double seconds) {
  MusicEvent event;
  event.frequency = frequency;
  event.sounding = seconds * state.articulation;
  event.silent = seconds - event.sounding;
  events.push_back(event);
}

void addRest(std::vector<MusicEvent>& events, double seconds) {
  MusicEvent event;
  event.sounding = seconds;
  events.push_back(event);
}

}  // namespace

int noteFrequency(int octave, int note) {
  // Notes beyond B or below C belong to the neighbouring octave.
  while (note < 0) {
    note += 12;
    --octave;
  }
  while (note > 11) {
    note -= 12;
    ++octave;
  }
  octave = std::clamp(octave, 0, 6);
  const int top = TopOctave[static_cast<std::size_t>(note)];
  const int shift = 6 - octave;
  if (shift == 0) return top;
  return (top >> shift) + ((top >> (shift - 1)) & 1);
}

std::vector<MusicEvent> parseMusic(std::string_view text, MusicState& state) {
  std::vector<MusicEvent> events;
  Reader in(text);
  while (!in.atEnd()) {
    const char c = in.next();
    if (c >= 'A' && c <= 'G') {
      int note = LetterNote[static_cast<std::size_t>(c - 'A')];
      const char accidental = in.peek();
      if (accidental == '#' || accidental == '+') {
        in.next();
        ++note;
      } else if (accidental == '-') {
        in.next();
        --note;
      }
      int length = in.number();
      if (!validLength(length)) length = state.length;
      const double dotFactor = in.dots();
      addNote(events, state, noteFrequency(state.octave, note), noteSeconds(state, length, dotFactor));
      continue;
    }
    switch (c) {
      case 'O': {
        const int n = in.number();
        if (n >= 0 && n <= 6) state.octave = n;
        break;
      }
      case 'L': {
        const int n = in.number();
        if (validLength(n)) state.length = n;
        break;
      }
      case 'T': {
        const int n = in.number();
        if (n >= 32 && n <= 255) state.tempo = n;
        break;
      }
      case 'P': {
        const int n = in.number();
        const double dotFactor = in.dots();
        if (validLength(n)) addRest(events, noteSeconds(state, n, dotFactor));
        break;
      }
      case 'N': {
        // A note by number: 1 is the C of octave 0, 0 is a rest of the current length.
        const int n = in.number();
        const double dotFactor = in.dots();
        const double seconds = noteSeconds(state, state.length, dotFactor);
        if (n == 0)
          addRest(events, seconds);
        else if (n >= 1 && n <= 84)
          addNote(events, state, noteFrequency((n - 1) / 12, (n - 1) % 12), seconds);
        break;
      }
      case '>':
        state.octave = std::min(state.octave + 1, 6);
        break;
      case '<':
        state.octave = std::max(state.octave - 1, 0);
        break;
      case 'M': {
        switch (in.peek()) {
          case 'B':
            in.next();
            events.push_back({MusicEvent::Kind::Background});
            break;
          case 'F':
            in.next();
            events.push_back({MusicEvent::Kind::Foreground});
            break;
          case 'N':
            in.next();
            state.articulation = 7.0 / 8.0;
            break;
          case 'L':
            in.next();
            state.articulation = 1.0;
            break;
          case 'S':
            in.next();
            state.articulation = 3.0 / 4.0;
            break;
          default:
            break;  // an unknown mode letter is read as a command of its own
        }
        break;
      }
      default:
        break;  // anything else is skipped
    }
  }
  return events;
}

}  // namespace glossomat
