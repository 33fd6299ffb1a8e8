#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/screen.h"

namespace glossomat {

namespace {

constexpr int SampleRate = 44100;
// A run of tones starts this long after the first is issued, so that the next tone, issued
// when the program has waited out the one before, joins it without a gap.
constexpr double LeadInSeconds = 0.030;
// Played past a tone's end on a copy of the speaker, so that a tone nothing follows fades
// out instead of clicking; the next tone cuts it where it begins.
constexpr double TailSeconds = 0.002;

// The page's side (web/page.js), reached through Module.page.
EM_JS(double, pageTimeOfDay, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});
EM_JS(void, pageShowScreen, (int visible), { Module.page.showScreen(visible != 0); });
EM_JS(void, pageFrame, (const void* rgba, int first, int last), { Module.page.frame(rgba, first, last); });
EM_JS(int, pageNextEvent, (int* out), { return Module.page.nextEvent(out); });
// Suspends the program until the page wakes it (asyncify), without promises: this runs at every
// pass of an idle program.
EM_JS(void, pageWait, (double milliseconds),
      { Asyncify.handleSleep(function(wakeUp) { Module.page.wait(milliseconds, wakeUp); }); });
EM_JS(double, pageAudioQueued, (), { return Module.page.audioQueued(); });
EM_JS(void, pagePlay, (const std::int16_t* samples, int count, int timed, int rate),
      { Module.page.play(samples, count, timed, rate); });
EM_JS(void, pageTerminal, (const char* utf8, int length),
      { Module.page.terminal(UTF8ToString(utf8, length)); });

enum EventKind { NoEvent = 0, KeyEvent = 1, MoveEvent = 2, ButtonEvent = 3, QuitEvent = 4 };

bool deliver(InputSink& sink) {
  int event[4] = {};
  switch (pageNextEvent(event)) {
    case KeyEvent: {
      const char text[2] = {static_cast<char>(event[1]), static_cast<char>(event[2])};
      sink.keyTyped(std::string_view(text, static_cast<std::size_t>(std::clamp(event[0], 0, 2))));
      return true;
    }
    case MoveEvent:
      sink.mouseMoved(event[1], event[2]);
      return true;
    case ButtonEvent:
      sink.mouseButtons(event[1]);
      return true;
    case QuitEvent:
      sink.quitRequested();
      return true;
    default:
      return false;
  }
}

}  // namespace

WebHost::WebHost(int volume)
    : start_(emscripten_get_now() / 1000.0),
      timeOfDayAtStart_(pageTimeOfDay()),
      frame_(&rgbaPixel),
      speaker_(SampleRate) {
  speaker_.setVolume(volume);
}

double WebHost::now() {
  return emscripten_get_now() / 1000.0 - start_;
}

bool WebHost::openDisplay() {
  open_ = true;
  frame_.invalidate();
  pageShowScreen(1);
  return true;
}

void WebHost::closeDisplay() {
  if (open_) pageShowScreen(0);
  open_ = false;
}

void WebHost::present(const Screen& screen, bool pointerVisible, int pointerX, int pointerY) {
  if (!open_) return;
  int first = 0, last = 0;
  // The page puts the changed rows on the canvas at its next animation frame.
  if (frame_.update(screen, pointerVisible, pointerX, pointerY, first, last))
    pageFrame(frame_.data(), first, last);
}

void WebHost::pumpEvents(InputSink& sink) {
  while (deliver(sink)) {
  }
}

void WebHost::waitUntil(double deadline, InputSink& sink) {
  const double left = deadline - now();
  if (left <= 0.0) return;
  // Rounded up, so a wait without events never returns before its deadline.
  pageWait(std::ceil(left * 1000.0));
  pumpEvents(sink);
}

void WebHost::tone(double start, int frequency, double seconds) {
  // Negative until the first key or click has allowed the page to play sound, or when muted.
  const double queued = pageAudioQueued();
  if (queued < 0.0) return;
  if (queued <= 0.0)
    speaker_.enqueue(0, LeadInSeconds);
  else if (start > lastToneEnd_ + 0.001)
    speaker_.enqueue(0, start - lastToneEnd_);
  speaker_.enqueue(frequency, seconds);
  lastToneEnd_ = start + seconds;

  const auto timed = static_cast<std::size_t>(std::lround(speaker_.queuedSeconds() * SampleRate));
  const auto tail = static_cast<std::size_t>(std::ceil(TailSeconds * SampleRate));
  samples_.resize(timed + tail);
  speaker_.render(samples_.data(), timed);
  Speaker after = speaker_;
  after.render(samples_.data() + timed, tail);
  pagePlay(samples_.data(), static_cast<int>(samples_.size()), static_cast<int>(timed), SampleRate);
}

void WebHost::terminalWrite(std::string_view utf8) {
  pageTerminal(utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace glossomat
