#pragma once
// The browser host: the 640x350 screen in a canvas of the page, keyboard and mouse events of
// the page, the speaker through Web Audio. The program's polling loops keep their shape:
// a wait suspends the program (asyncify) until its deadline or the next input event, so the
// browser stays responsive and an idle page costs almost nothing. The program runs in a
// worker (web/program.js), which this class talks to through a few calls; the page's script
// (web/page.js) owns the DOM.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/host.h"
#include "platform/presented_frame.h"
#include "platform/speaker.h"

namespace glossomat {

class WebHost final : public Host {
 public:
  explicit WebHost(int volume = 100);

  bool openDisplay() override;
  void closeDisplay() override;
  void pumpEvents(InputSink& sink) override;
  void present(const Screen& screen, bool pointerVisible, int pointerX, int pointerY) override;
  double now() override;
  double timeOfDayAtStart() override { return timeOfDayAtStart_; }
  void waitUntil(double deadline, InputSink& sink) override;
  // Every wake-up resumes the suspended program in a task of its worker, and puts the changed
  // rows on the canvas: three passes a wake-up cut that to a third on an idle screen (the
  // ticker keeps its 70 steps a second, shown three at a time).
  int passesPerWake() const override { return 3; }
  // Stream time follows the audio clock, offset to match now() when sound starts and again
  // after every quiet spell; without sound it is now().
  double soundPosition() override;
  double soundLatency() override;
  double tone(double start, int frequency, double seconds) override;
  // A page cannot move the user's pointer; the driver's pointer moves all the same.
  void warpMouse(int, int) override {}
  void terminalWrite(std::string_view utf8) override;

 private:
  double start_;
  double timeOfDayAtStart_;
  bool open_ = false;
  volatile int queuedEvents_ = 0;  // written by the page
  PresentedFrame frame_;           // RGBA bytes in memory order, the pointer drawn in
  int volume_;
  Speaker speaker_;
  double speakerBase_ = 0.0;  // stream time of the speaker's first sample
  double streamOffset_ = std::numeric_limits<double>::quiet_NaN();  // audio clock - stream time
  std::vector<std::int16_t> samples_;
};

}  // namespace glossomat
