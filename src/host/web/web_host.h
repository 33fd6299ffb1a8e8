#pragma once
// The browser host: the 640x350 screen in a canvas of the page, keyboard and mouse events of
// the page, the speaker through Web Audio. The program's polling loops keep their shape:
// a wait suspends the program (asyncify) until its deadline or the next input event, so the
// browser stays responsive and an idle page costs almost nothing. The page's script
// (web/page.js) owns the DOM; this class talks to it through a few calls.
#include <cstdint>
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
  void tone(double start, int frequency, double seconds) override;
  // A page cannot move the user's pointer; the driver's pointer moves all the same.
  void warpMouse(int, int) override {}
  void terminalWrite(std::string_view utf8) override;

 private:
  double start_;
  double timeOfDayAtStart_;
  bool open_ = false;
  PresentedFrame frame_;  // RGBA bytes in memory order, the pointer drawn in
  Speaker speaker_;
  double lastToneEnd_ = 0.0;  // on the program's timeline
  std::vector<std::int16_t> samples_;
};

}  // namespace glossomat
