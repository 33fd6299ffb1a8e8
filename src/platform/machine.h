#pragma once
// The machine the program runs on: screen, keyboard, mouse driver, clock, random numbers,
// speaker and files, with the semantics the program's code relies on. It paces the
// program's polling loops and presents the screen through its host.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/typed_text.h"

namespace glossomat {

// Thrown out of an input read once the user has closed the window; the start-up frame
// catches it and ends the program as "Ende" does.
struct QuitRequest {};

class Machine : private InputSink {
 public:
  // Polling passes per second when a pass finds no input.
  static constexpr double PassesPerSecond = 70.0;
  // The clock ticks 1193182 / 65536 times a second (about 18.2).
  static constexpr double TickSeconds = 65536.0 / 1193182.0;
  // Tones that may wait in the background queue before a call blocks.
  static constexpr std::size_t BackgroundQueueSize = 32;

  Machine(Host& host, std::filesystem::path workDir, std::vector<std::filesystem::path> dataDirs = {});
  ~Machine() override;

  Host& host() { return host_; }
  Screen screen;
  Files files;

  // Display mode: 0 when the graphics mode is set (screen cleared, palette reset),
  // otherwise an error code (no display). textMode() returns to the text mode.
  int graphicsMode();
  // After a failed graphicsMode(): one terminal line with the step that failed and the
  // display system's reason, so that a report of the failure carries its cause.
  void printDisplayFailure();
  void textMode();
  bool inGraphicsMode() const { return graphics_; }

  // Keyboard. inkey() reads one key without waiting ("" when none); a read that finds
  // nothing paces the loop. inkeyPressed() reads the same way but takes and drops the keys
  // that the auto-repeat of a held key typed: a wait that a key held since before it must
  // not end reads keys so. waitKey() blocks until a key is there, without taking it.
  std::string inkey();
  std::string inkeyPressed();
  void waitKey();
  bool keyWaiting();
  void beep();
  // The letters typed text may hold besides code page 437's characters: a typed one becomes
  // a key with its code here (the edition's own letters).
  void setLetterTable(const LetterTable& letters) { letters_ = letters; }

  // Mouse driver: reset (hides the pointer), show, hide, state, set position.
  void mouseReset();
  void mouseShow();
  void mouseHide();
  int mouseButtons();
  int mouseX();
  int mouseY();
  void setMousePosition(int x, int y);
  bool mousePointerVisible() const { return pointerVisible_; }

  // Seconds since local midnight in clock ticks, restarting at 0 at midnight.
  double timer();
  // Random numbers: uniform reals in [0, 1); randomize() reseeds.
  void randomize(double seed);
  float rnd();

  // Speaker: a tone of a frequency (0: a rest) for a number of clock ticks, and a music
  // string. In the foreground a call returns when the sound has been heard; in the
  // background it returns at once unless the queue is full.
  void tone(double frequency, double ticks);
  void playMusic(std::string_view text);
  bool backgroundSound() const { return background_; }

  // Text-mode output (code page 437, converted to UTF-8 for the terminal).
  void terminalPrint(std::string_view text);

  // Presents the screen if it changed; called by the pacing, and before blocking waits.
  void present();

 private:
  void keyTyped(std::string_view keyText) override;
  void keyRepeated(std::string_view keyText) override;
  void textTyped(char32_t character, bool repeated) override;
  void mouseMoved(int x, int y) override;
  void mouseButtons(int buttons) override;
  void quitRequested() override;

  std::string readKey(bool dropRepeats);
  void pump();
  void pace();
  void waitUntil(double deadline);
  void waitForPass(double slot, double groupEnd);
  void soundAt(int frequency, double seconds);
  void waitForSound(double end);
  void forgetHeardSounds();
  void noteWakeUp(double deadline);
  void throwIfQuit();

  Host& host_;
  bool graphics_ = false;
  struct QueuedKey {
    std::string text;
    bool repeat = false;  // typed by the auto-repeat of a held key
  };
  std::deque<QueuedKey> keys_;
  LetterTable letters_;
  int mouseX_ = 0, mouseY_ = 0, buttons_ = 0;
  int pressedSinceRead_ = 0;  // buttons pressed since the last mouseButtons() read
  bool pointerVisible_ = false;
  // What the host shows now, so that presenting happens only on a change.
  bool presented_ = false;
  bool presentedPointerVisible_ = false;
  int presentedX_ = -1, presentedY_ = -1;
  double lastPresent_ = -1.0;
  bool quit_ = false;
  double nextPass_ = 0.0;
  long passSlot_ = 0;         // slots since the pacing grid started
  unsigned long inputs_ = 0;  // input events the host has delivered
  unsigned long keyReads_ = 0, buttonReads_ = 0;
  unsigned long keyReadsAtButtons_ = 0, inputReadsAtTimer_ = 0;
  std::uint64_t randomState_ = 0x853c49e6748fea9bULL;
  // Sounds live on the host's stream timeline (stream time, see Host::soundPosition).
  bool background_ = false;
  double soundEnd_ = 0.0;        // where the last sound ends on the stream
  double programOffset_ = 0.0;   // stream time minus now() for the sound under way
  double soundLead_ = 0.0;       // how far the sound under way runs ahead of the device
  double wakeUpLateness_ = 0.0;  // how late waits have lately ended
  double lastWakeUp_ = 0.0;
  unsigned long waits_ = 0;  // waits of the program (paced passes, timed waits)
  unsigned long waitsAtSoundEnd_ = 0;
  std::deque<double> queuedEnds_;  // background sounds not yet heard
  MusicState music_;
};

}  // namespace glossomat
