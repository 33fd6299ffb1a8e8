#pragma once
// The test host: virtual time that advances only as the program paces and waits, a script
// of input events, a log of every tone, captured terminal output and PNG snapshots.
//
// Script events are handed to the program one at a time, each when the program is idle
// (a polling pass found no input) and any scripted pause before it has passed. Keys typed
// ahead with typeAhead() are in the keyboard queue from the first read on. When the script
// has run out and the program keeps waiting for longer than the exhaust timeout, the host
// throws ScriptExhausted, so a test fails with a message instead of hanging.
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace glossomat {

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ToneRecord {
  double start;   // stream time (virtual seconds: the test host's device plays in step with them)
  int frequency;  // 0 for a rest
  double seconds;
};

class HeadlessHost : public Host {
 public:
  // timeOfDay: seconds since midnight when virtual time is 0 (10:00 by default).
  explicit HeadlessHost(double timeOfDay = 36000.0);

  // --- the script ---
  void key(std::string_view keyText);        // one key text (a character, or NUL + scan code)
  void type(std::string_view text);          // one key per code page 437 byte
  void extendedKey(int scanCode);            // NUL + scan code (F1 59, up 72, ...)
  void keyRepeat(std::string_view keyText);  // the same, typed by the auto-repeat of a held key
  void mouseMove(int x, int y);
  void mouseDown(int buttons = 1);
  void mouseUp();
  void click(int x, int y, int buttons = 1);  // move, press, release
  void pause(double seconds);                 // nothing happens for this long
  void closeWindow();
  // Text as a keyboard layout types it (UTF-8): each character handed over in Unicode, as
  // the real host hands over text input.
  void typeText(std::string_view utf8);
  // Keys already in the keyboard queue when the program first reads it.
  void typeAhead(std::string_view keyText);
  // One key per code page 437 byte, all arriving at once, faster than the program reads
  // them (a user typing ahead while the program is busy).
  void typeAtOnce(std::string_view text);

  // How long the program may wait once the script has run out (virtual seconds).
  void setExhaustTimeout(double seconds) { exhaustTimeout_ = seconds; }
  bool scriptDone() const { return script_.empty() && pauseUntil_ < 0.0; }

  // --- what the test looks at ---
  // Without a display, openDisplay() fails; the reason is what displayFailure() tells.
  void setDisplayAvailable(bool available, std::string reason = {}) {
    displayAvailable_ = available;
    displayFailure_ = std::move(reason);
  }
  bool displayOpen() const { return displayOpen_; }
  const std::vector<ToneRecord>& tones() const { return tones_; }
  // The sound device's latency (0 by default: sound is heard the moment it is placed).
  void setSoundLatency(double seconds) { soundLatency_ = seconds; }
  // Every wait that has to pass time ends this much later than asked, taking the values in
  // turn, as a loaded computer wakes a program late.
  void setLateWakeUps(std::vector<double> seconds) {
    lateWakeUps_ = std::move(seconds);
    nextLateWakeUp_ = 0;
  }
  void clearTones() { tones_.clear(); }
  // Paced passes per wake-up, as a host with costly wake-ups asks for (1 by default).
  void setPassesPerWake(int passes) { passesPerWake_ = passes; }
  // How often the program has waited for time to pass.
  int wakeUps() const { return wakeUps_; }
  const std::string& terminal() const { return terminal_; }
  int presentCount() const { return presents_; }
  // Where the system pointer is (moved by the script and by the driver's set position).
  int mouseX() const { return mouseX_; }
  // How often the program moved the system pointer.
  int warps() const { return warps_; }
  int mouseY() const { return mouseY_; }
  // The driver's pointer as last presented.
  bool pointerVisible() const { return pointerVisible_; }
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  // Writes the screen as it shows now (palette applied) to a PNG file.
  static bool savePng(const Screen& screen, const std::filesystem::path& path);

  // --- Host ---
  bool openDisplay() override;
  void closeDisplay() override;
  std::string displayFailure() const override { return displayAvailable_ ? std::string() : displayFailure_; }
  void pumpEvents(InputSink& sink) override;
  void present(const Screen& screen, bool pointerVisible, int pointerX, int pointerY) override;
  double now() override { return now_; }
  double timeOfDayAtStart() override { return timeOfDay_; }
  void waitUntil(double deadline, InputSink& sink) override;
  int passesPerWake() const override { return passesPerWake_; }
  double soundPosition() override { return now_; }
  double soundLatency() override { return soundLatency_; }
  double tone(double start, int frequency, double seconds) override;
  void warpMouse(int x, int y) override;
  void terminalWrite(std::string_view utf8) override;

 private:
  struct Event {
    enum class Kind { Key, Keys, Text, Move, Buttons, Pause, Close };
    explicit Event(Kind k) : kind(k) {}
    Kind kind;
    std::string keyText;
    bool repeat = false;
    char32_t character = 0;
    int x = 0, y = 0, buttons = 0;
    double seconds = 0.0;
  };
  void push(Event event);
  void deliverNext(InputSink& sink);

  double timeOfDay_;
  double now_ = 0.0;
  std::deque<Event> script_;
  std::vector<std::string> typeAhead_;
  double pauseUntil_ = -1.0;
  double exhaustedSince_ = -1.0;
  double exhaustTimeout_ = 30.0;
  bool displayAvailable_ = true;
  std::string displayFailure_;
  bool displayOpen_ = false;
  std::vector<ToneRecord> tones_;
  double soundLatency_ = 0.0;
  std::vector<double> lateWakeUps_;
  std::size_t nextLateWakeUp_ = 0;
  std::string terminal_;
  int presents_ = 0;
  int passesPerWake_ = 1;
  int wakeUps_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  int warps_ = 0;
  bool pointerVisible_ = false;
  int pointerX_ = 0, pointerY_ = 0;
};

}  // namespace glossomat
