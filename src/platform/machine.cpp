#include "platform/machine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cp437.h"

namespace glossomat {

namespace {

constexpr double PassSeconds = 1.0 / Machine::PassesPerSecond;
constexpr double SecondsPerDay = 86400.0;
// The error code the failure trap sees when the graphics mode cannot be set.
constexpr int NoGraphicsMode = 5;
constexpr int BeepFrequency = 800;
constexpr double BeepSeconds = 0.25;
// How the lead of sound over the program follows how late the host wakes the program up:
// twice the recent lateness (a wake-up can be later than any seen before), which halves
// every half a minute once the wake-ups are punctual.
constexpr double LatenessHalfLife = 30.0;
constexpr double WakeUpAllowanceFactor = 2.0;
constexpr double MaxWakeUpAllowance = 0.3;

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

Machine::Machine(Host& host, std::filesystem::path workDir, std::vector<std::filesystem::path> dataDirs)
    : files(std::move(workDir), std::move(dataDirs)), host_(host) {}

Machine::~Machine() = default;

int Machine::graphicsMode() {
  if (!host_.openDisplay()) return NoGraphicsMode;
  graphics_ = true;
  screen.clear();
  screen.resetPalette();
  presented_ = false;
  present();
  return 0;
}

void Machine::printDisplayFailure() {
  const std::string reason = host_.displayFailure();
  if (!reason.empty()) host_.terminalWrite(reason + "\n");
}

void Machine::textMode() {
  if (graphics_) host_.closeDisplay();
  graphics_ = false;
}

// --- keyboard ---

std::string Machine::inkey() {
  return readKey(false);
}

std::string Machine::inkeyPressed() {
  return readKey(true);
}

std::string Machine::readKey(bool dropRepeats) {
  pump();
  throwIfQuit();
  ++keyReads_;
  if (dropRepeats)
    while (!keys_.empty() && keys_.front().repeat) keys_.pop_front();
  if (keys_.empty()) {
    pace();
    throwIfQuit();
    return {};
  }
  std::string key = std::move(keys_.front().text);
  keys_.pop_front();
  // A loop working through typed-ahead keys is not paced, but the screen still follows.
  if (host_.now() - lastPresent_ >= PassSeconds) present();
  return key;
}

void Machine::waitKey() {
  for (;;) {
    pump();
    throwIfQuit();
    if (!keys_.empty()) return;
    pace();
  }
}

bool Machine::keyWaiting() {
  pump();
  return !keys_.empty();
}

void Machine::beep() {
  const bool wasBackground = background_;
  background_ = false;
  soundAt(BeepFrequency, BeepSeconds);
  background_ = wasBackground;
}

// --- mouse driver ---

void Machine::mouseReset() {
  pointerVisible_ = false;
}
void Machine::mouseShow() {
  pointerVisible_ = true;
}
void Machine::mouseHide() {
  pointerVisible_ = false;
}

int Machine::mouseButtons() {
  pump();
  throwIfQuit();
  // A loop that polls only the buttons (waiting for a release) is paced here; in a loop
  // that also reads keys the key read has already paced the pass.
  if (keyReads_ == keyReadsAtButtons_) {
    pace();
    throwIfQuit();
  }
  keyReadsAtButtons_ = keyReads_;
  ++buttonReads_;
  // A press is reported at least once even when the button went up again before this read.
  const int result = (buttons_ | pressedSinceRead_) & 7;
  pressedSinceRead_ = 0;
  return result;
}

int Machine::mouseX() {
  pump();
  return mouseX_;
}

int Machine::mouseY() {
  pump();
  return mouseY_;
}

void Machine::setMousePosition(int x, int y) {
  x = std::clamp(x, 0, Screen::Width - 1);
  y = std::clamp(y, 0, Screen::Height - 1);
  // The program sets the position on every pass to keep the pointer in its bounds. Where it
  // is already there the system pointer is left alone: a warp is a round trip to the
  // display, and in an enlarged window it would pull the pointer back onto the pixel's
  // corner, swallowing a movement smaller than a screen pixel.
  if (x == mouseX_ && y == mouseY_) return;
  mouseX_ = x;
  mouseY_ = y;
  host_.warpMouse(x, y);
}

// --- clock and random numbers ---

double Machine::timer() {
  pump();
  throwIfQuit();
  const unsigned long inputReads = keyReads_ + buttonReads_;
  if (inputReads == inputReadsAtTimer_) {
    pace();
    throwIfQuit();
  }
  inputReadsAtTimer_ = inputReads;
  const double seconds = std::fmod(host_.timeOfDayAtStart() + host_.now(), SecondsPerDay);
  return std::floor(seconds / TickSeconds) * TickSeconds;
}

void Machine::randomize(double seed) {
  // The seed's bits (memcpy rather than std::bit_cast: the browser build's library lacks it).
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  randomState_ = bits ^ 0x853c49e6748fea9bULL;
  splitmix64(randomState_);
}

float Machine::rnd() {
  // 24 random bits: every value is exact in a float and below 1.
  const auto bits = static_cast<std::uint32_t>(splitmix64(randomState_) >> 40);
  return static_cast<float>(bits) / 16777216.0f;
}

// --- speaker ---

void Machine::tone(double frequency, double ticks) {
  const int hz = frequency < 37.0 ? 0 : static_cast<int>(std::lround(std::min(frequency, 32767.0)));
  soundAt(hz, std::max(0.0, ticks) * TickSeconds);
}

void Machine::playMusic(std::string_view text) {
  for (const MusicEvent& event : parseMusic(text, music_)) {
    switch (event.kind) {
      case MusicEvent::Kind::Foreground:
        background_ = false;
        break;
      case MusicEvent::Kind::Background:
        background_ = true;
        break;
      case MusicEvent::Kind::Tone:
        soundAt(event.frequency, event.sounding);
        if (event.silent > 0.0) soundAt(0, event.silent);
        break;
    }
  }
}

// Tones are laid on the stream's own timeline. A tone that comes while the stream is still
// sounding follows what is queued, sample-exact: a foreground tone issued when its
// predecessor has been heard starts exactly where that one ends, however late the program
// woke up to issue it. Only silence the program deliberately left (it waited between two
// sounds) is kept as silence; after quiet a sound starts as soon as the device can play it.
void Machine::soundAt(int frequency, double seconds) {
  if (background_) {
    // The queue is full: the call waits until the oldest queued sound has been heard.
    forgetHeardSounds();
    while (queuedEnds_.size() >= BackgroundQueueSize && !quit_) {
      // The wait ends when the oldest sound has been heard, within a rounding error, or
      // when the device stopped taking sound: either way it is done with, so that this
      // loop always advances.
      waitForSound(queuedEnds_.front());
      queuedEnds_.pop_front();
      forgetHeardSounds();
    }
  }
  const double now = host_.now();
  double start = 0.0;
  if (soundEnd_ > host_.soundPosition()) {
    start = soundEnd_;
    if (waits_ != waitsAtSoundEnd_) start = std::max(start, now + programOffset_);
  } else {
    // The lead covers the device's latency and how late the program has lately been woken
    // up, so that a tone issued that late still follows its predecessor seamlessly. It
    // stays the same for the whole run of sound.
    soundLead_ = host_.soundLatency() + std::min(MaxWakeUpAllowance, WakeUpAllowanceFactor * wakeUpLateness_);
    start = host_.soundPosition() + soundLead_;
    programOffset_ = start - now;
  }
  const double placed = host_.tone(start, frequency, seconds);
  if (placed != start) programOffset_ += placed - start;
  soundEnd_ = placed + seconds;
  if (background_) {
    queuedEnds_.push_back(soundEnd_);
  } else {
    waitForSound(soundEnd_);
    // For the program the sound ends now: a silence it leaves from here on is measured
    // from here, and the time it took to wake up is not part of it.
    programOffset_ = soundEnd_ - host_.now();
  }
  waitsAtSoundEnd_ = waits_;
}

// Waits until the sound up to stream time end has been heard, as far as the program can
// tell: the device has played up to it, less its latency.
void Machine::waitForSound(double end) {
  // Far below a sample: the virtual clock of the test host lands on the end exactly.
  constexpr double Tolerance = 1e-7;
  double limit = -1.0;
  while (!quit_) {
    const double left = end - soundLead_ - host_.soundPosition();
    if (left <= Tolerance) return;
    const double now = host_.now();
    // A device that stops taking sound does not hold the program for ever.
    if (limit < 0.0)
      limit = now + 2.0 * left + 0.25;
    else if (now >= limit)
      return;
    waitUntil(std::min(now + left, limit));
  }
}

void Machine::forgetHeardSounds() {
  const double heard = host_.soundPosition() + soundLead_;
  while (!queuedEnds_.empty() && queuedEnds_.front() <= heard) queuedEnds_.pop_front();
}

void Machine::terminalPrint(std::string_view text) {
  host_.terminalWrite(utf8FromCp437(text));
}

// --- presenting and pacing ---

void Machine::present() {
  if (!graphics_) return;
  const bool pointerChanged = pointerVisible_ != presentedPointerVisible_ ||
                              (pointerVisible_ && (mouseX_ != presentedX_ || mouseY_ != presentedY_));
  if (presented_ && !screen.dirty() && !pointerChanged) return;
  host_.present(screen, pointerVisible_, mouseX_, mouseY_);
  screen.clearDirty();
  presented_ = true;
  presentedPointerVisible_ = pointerVisible_;
  presentedX_ = mouseX_;
  presentedY_ = mouseY_;
  lastPresent_ = host_.now();
}

void Machine::pump() {
  host_.pumpEvents(*this);
}

void Machine::pace() {
  present();
  const double now = host_.now();
  const int group = std::max(1, host_.passesPerWake());
  double next = nextPass_ + PassSeconds;
  ++passSlot_;
  long toGroupEnd = (group - 1) - passSlot_ % group;
  // A loop that fell behind its group's end by more than a group (slow work, a long wait
  // elsewhere) starts a new grid instead of racing to catch up; a wake-up late by less costs
  // no passes.
  if (now > next + static_cast<double>(toGroupEnd + group) * PassSeconds) {
    next = now;
    passSlot_ = 0;
    toGroupEnd = group - 1;
  }
  nextPass_ = next;
  waitForPass(next, next + static_cast<double>(toGroupEnd) * PassSeconds);
}

// Waits for the slot's group to end, or only for the slot itself once input has come. Input
// arriving meanwhile is queued by the host; the wait still lasts to the slot so that mouse
// movement does not speed up the paced loops.
void Machine::waitForPass(double slot, double groupEnd) {
  ++waits_;
  const unsigned long inputsBefore = inputs_;
  for (;;) {
    const double deadline = inputs_ != inputsBefore ? slot : groupEnd;
    if (quit_ || host_.now() >= deadline) return;
    present();
    host_.waitUntil(deadline, *this);
    noteWakeUp(deadline);
  }
}

void Machine::waitUntil(double deadline) {
  waitForPass(deadline, deadline);
}

void Machine::noteWakeUp(double deadline) {
  // A running estimate of the recent lateness: it jumps up to any larger lateness and then
  // decays.
  const double now = host_.now();
  wakeUpLateness_ *= std::exp2(-(now - lastWakeUp_) / LatenessHalfLife);
  lastWakeUp_ = now;
  wakeUpLateness_ = std::max(wakeUpLateness_, now - deadline);
}

void Machine::throwIfQuit() {
  if (quit_) throw QuitRequest{};
}

// --- input from the host ---

void Machine::keyTyped(std::string_view keyText) {
  ++inputs_;
  if (!keyText.empty()) keys_.push_back({std::string(keyText), false});
}

void Machine::keyRepeated(std::string_view keyText) {
  ++inputs_;
  if (!keyText.empty()) keys_.push_back({std::string(keyText), true});
}

void Machine::textTyped(char32_t character, bool repeated) {
  const std::string text = keyTextOfTyped(character, letters_);
  if (repeated)
    keyRepeated(text);
  else
    keyTyped(text);
}

void Machine::mouseMoved(int x, int y) {
  ++inputs_;
  mouseX_ = std::clamp(x, 0, Screen::Width - 1);
  mouseY_ = std::clamp(y, 0, Screen::Height - 1);
}

void Machine::mouseButtons(int buttons) {
  ++inputs_;
  pressedSinceRead_ |= buttons & ~buttons_ & 7;
  buttons_ = buttons & 7;
}

void Machine::quitRequested() {
  quit_ = true;
}

}  // namespace glossomat
