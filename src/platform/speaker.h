#pragma once
// The PC speaker as a pure sound source: tones are queued and rendered into samples on
// demand, so it can be tested offline. A square wave whose phase carries over between
// tones of the same pitch; note edges are softened so they do not click.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace glossomat {

class Speaker {
 public:
  explicit Speaker(int sampleRate = 44100);

  // The sound stream has a timeline: stream time is the number of samples rendered so far
  // divided by the sample rate. Tones are laid on it sample-exact, so that tones played back
  // to back stay back to back however late their owner issues them.
  //
  // Places a tone from stream time start on; frequency 0 (or below 37) is a rest. Time
  // between the end of what is queued and start is silence. A start before the end of what is
  // queued, or before the samples already rendered, is moved to the earliest free place.
  // Returns the stream time at which the tone starts.
  double place(double start, double frequency, double seconds);
  // Queues a tone right after what is queued (or at once when nothing is).
  void enqueue(double frequency, double seconds);
  // Stream time of the next sample to be rendered.
  double position() const { return static_cast<double>(rendered_) / sampleRate_; }
  // Stream time at which what is queued ends (the position when nothing is).
  double end() const;
  // Seconds of sound queued and not yet rendered.
  double queuedSeconds() const;
  void clear();
  // 0 mutes, 100 is full volume.
  void setVolume(int percent);
  // Renders n mono samples, consuming the queue; silence once it is empty.
  void render(std::int16_t* out, std::size_t n);
  int sampleRate() const { return sampleRate_; }

 private:
  struct Tone {
    double frequency;
    double endSample;  // on the timeline; the tone covers the samples up to it, rounded
  };
  int sampleRate_;
  int volume_ = 100;
  std::deque<Tone> queue_;
  std::uint64_t rendered_ = 0;
  double phase_ = 0.0;  // position in the current period, 0..1
  double lastFrequency_ = 0.0;
  double level_ = 0.0;  // envelope 0..1, ramped at note edges so they do not click
};

// One step of a music string: a tone or rest, or a change of the sound mode.
struct MusicEvent {
  enum class Kind { Tone, Foreground, Background } kind = Kind::Tone;
  int frequency = 0;      // 0 for a rest
  double sounding = 0.0;  // seconds the note sounds
  double silent = 0.0;    // seconds of silence after it (articulation)
};

// The state a music string leaves for the next one.
struct MusicState {
  int octave = 4;
  int length = 4;
  int tempo = 120;
  double articulation = 7.0 / 8.0;  // share of a note that sounds: MN 7/8, ML 1, MS 3/4
};

// Parses the subset of the music macro language the effects use: notes A-G (with # or +
// for sharp, - for flat), On, Ln, Pn, MB, MF (MN, ML, MS, Tn and N are accepted too);
// blanks ignored. Tempo 120, 7/8 articulation by default.
std::vector<MusicEvent> parseMusic(std::string_view text, MusicState& state);

// Frequency of a note (0 = C .. 11 = B) in an octave 0-6, from the octave-6 table.
int noteFrequency(int octave, int note);

}  // namespace glossomat
