#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "host/web/page_events.h"
#include "platform/screen.h"

namespace glossomat {

namespace {

constexpr int SampleRate = 44100;
// Played past a tone's end on a copy of the speaker, so that a tone nothing follows fades
// out instead of clicking; the next tone cuts it where it begins.
constexpr double TailSeconds = 0.002;

// The worker's side (web/program.js), reached through Module.page.
EM_JS(double, pageTimeOfDay, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});
EM_JS(void, pageShowScreen, (int visible), { Module.page.showScreen(visible != 0); });
EM_JS(void, pageFrame, (const void* rgba, int first, int last), { Module.page.frame(rgba, first, last); });
EM_JS(int, pageNextEvent, (int* out), { return Module.page.nextEvent(out); });
// The page keeps the number of queued events in this word, so that the many event polls of a
// pass cost nothing while there are none.
EM_JS(void, pageEventCount, (volatile int* count), { Module.page.eventCount(count); });
// Suspends the program until the page wakes it (asyncify), without promises: this runs at every
// pass of an idle program.
EM_JS(void, pageWait, (double milliseconds),
      { Asyncify.handleSleep(function(wakeUp) { Module.page.wait(milliseconds, wakeUp); }); });
// The audio clock of what is heard now minus now (both in seconds), or NaN while the page may
// not play sound (before the first key or click, or muted).
EM_JS(double, pageAudioOffset, (double now), { return Module.page.audioOffset(now); });
// How far ahead of what is heard a sound must be scheduled.
EM_JS(double, pageAudioLatency, (), { return Module.page.audioLatency(); });
EM_JS(void, pagePlay, (const std::int16_t* samples, int count, int timed, int rate, double at),
      { Module.page.play(samples, count, timed, rate, at); });
EM_JS(void, pageTerminal, (const char* utf8, int length),
      { Module.page.terminal(UTF8ToString(utf8, length)); });

// The page hands over an event's kind and writes its values into values.
bool deliver(InputSink& sink) {
  std::array<int, 4> values{};
  return deliverPageEvent(pageNextEvent(values.data()), values, sink);
}

}  // namespace

WebHost::WebHost(int volume)
    : start_(emscripten_get_now() / 1000.0),
      timeOfDayAtStart_(pageTimeOfDay()),
      frame_(&rgbaPixel),
      volume_(volume),
      speaker_(SampleRate) {
  speaker_.setVolume(volume);
  pageEventCount(&queuedEvents_);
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
  while (queuedEvents_ > 0 && deliver(sink)) {
  }
}

void WebHost::waitUntil(double deadline, InputSink& sink) {
  const double left = deadline - now();
  if (left <= 0.0) return;
  // Rounded up, so a wait without events never returns before its deadline.
  pageWait(std::ceil(left * 1000.0));
  pumpEvents(sink);
}

double WebHost::soundPosition() {
  const double now = this->now();
  const double offset = pageAudioOffset(now);
  // The audio clock may drift from the page's; the stream follows the audio clock.
  return std::isnan(offset) || std::isnan(streamOffset_) ? now : now + offset - streamOffset_;
}

double WebHost::soundLatency() {
  return std::isnan(pageAudioOffset(now())) ? 0.0 : pageAudioLatency();
}

double WebHost::tone(double start, int frequency, double seconds) {
  const double position = soundPosition();
  const double offset = pageAudioOffset(now());
  if (std::isnan(offset)) return start;
  // After quiet a new stream starts where the tone does: no silence is rendered for the time
  // nothing was played, and the audio clock's offset is taken afresh.
  if (std::isnan(streamOffset_) || speakerBase_ + speaker_.end() <= position) {
    speaker_ = Speaker(SampleRate);
    speaker_.setVolume(volume_);
    speakerBase_ = std::max(start, position);
    streamOffset_ = offset;
  }
  const double from = speaker_.position();
  const double placed = speakerBase_ + speaker_.place(start - speakerBase_, frequency, seconds);
  // The samples from the end of what was rendered to the end of this tone, scheduled right
  // after the ones before.
  const auto timed = static_cast<std::size_t>(std::lround((speaker_.end() - from) * SampleRate));
  const auto tail = static_cast<std::size_t>(std::ceil(TailSeconds * SampleRate));
  samples_.resize(timed + tail);
  speaker_.render(samples_.data(), timed);
  Speaker after = speaker_;
  after.render(samples_.data() + timed, tail);
  pagePlay(samples_.data(), static_cast<int>(samples_.size()), static_cast<int>(timed), SampleRate,
           speakerBase_ + from + streamOffset_);
  return placed;
}

void WebHost::terminalWrite(std::string_view utf8) {
  pageTerminal(utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace glossomat
