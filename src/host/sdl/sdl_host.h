#pragma once
// The real host: an SDL2 window showing the 640x350 screen with the original monitor's
// shape and sharp scaling, keyboard and mouse input, and the speaker through SDL audio.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/key_mapping.h"
#include "host/sdl/picture_scaler.h"
#include "host/sdl/window_layout.h"
#include "host/sdl/x11_picture.h"
#include "platform/host.h"
#include "platform/presented_frame.h"
#include "platform/speaker.h"

namespace glossomat {

class SdlHost final : public Host {
 public:
  explicit SdlHost(WindowSettings settings = WindowSettings::fromEnvironment());
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  bool openDisplay() override;
  void closeDisplay() override;
  void pumpEvents(InputSink& sink) override;
  void present(const Screen& screen, bool pointerVisible, int pointerX, int pointerY) override;
  double now() override;
  // Where the server shows pictures at given times, an idle program's passes of several
  // ticker steps are drawn at one wake-up and shown a pass apart (it is woken a quarter as
  // often); while the user is at it, every pass is shown at once.
  int passesPerWake() const override;
  double timeOfDayAtStart() override { return timeOfDayAtStart_; }
  void waitUntil(double deadline, InputSink& sink) override;
  double soundPosition() override;
  double soundLatency() override;
  double tone(double start, int frequency, double seconds) override;
  void warpMouse(int x, int y) override;
  void terminalWrite(std::string_view utf8) override;
  std::string displayFailure() const override { return displayFailure_; }

 private:
  void handle(const SDL_Event& event, InputSink& sink);
  // Whether SDL looks at the display itself on every pass: without the X11 picture, and for
  // a moment after each event.
  bool sdlLooksItself();
  // Otherwise, whether SDL should take events now: the display has some (or sends some
  // within the timeout), or SDL is due for its chores.
  bool displayHasWork(int timeoutMilliseconds);
  void takeEvents(InputSink& sink);
  // Draws the picture into the window; source rows first..last changed since the last time.
  void render(int first = 0, int last = 349);
  void renderSurface(int first, int last);
  bool outputSize(int& width, int& height);
  double clock() const;  // now(), for const members
  void createRenderer();
  bool createScreenTexture();
  // Starts SDL's video with a real display, retrying a display that refuses for a moment.
  bool startVideo();
  // Records which step of opening the display failed and SDL's reason, then undoes the rest.
  bool failDisplay(const char* step);
  void toggleFullscreen();
  bool toScreen(int windowX, int windowY, int& screenX, int& screenY);
  bool openAudio();
  void idleAudio();
  static void audioCallback(void* self, Uint8* stream, int bytes);

  WindowSettings settings_;
  std::chrono::steady_clock::time_point start_;
  double timeOfDayAtStart_ = 0.0;

  std::string displayFailure_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screenTexture_ = nullptr;  // the screen at 640x350
  SDL_Texture* sharpTexture_ = nullptr;   // enlarged by whole multiples, nearest-neighbour
  int sharpWidth_ = 0, sharpHeight_ = 0;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size before full screen
  // Without a graphics processor the picture is scaled here and written straight into the
  // window's surface, only the rows that changed.
  bool useSurface_ = false;
  bool surfaceFresh_ = false;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  PictureScaler scaler_;
  X11Picture x11_;        // where it can, the picture goes to the X11 window without SDL's surface
  PresentedFrame frame_;  // the picture as shown, pointer included
  int buttons_ = 0;
  double lastPump_ = -1.0;      // when events were last looked for
  double shownAt_ = -1.0;       // when the last picture is shown (it may still be ahead)
  double lastSdlPump_ = -1.0;   // when SDL last took events from the display
  double lastSdlEvent_ = -1.0;  // when it last had one
  double lastSound_ = -1.0;     // when the last tone queued ends, on the host's clock
  KeyMapping keys_;

  SDL_AudioDeviceID audio_ = 0;
  bool audioTried_ = false;
  bool audioPaused_ = true;
  int audioBufferSamples_ = 0;
  // The last buffer the device took (guarded by the device lock): how many samples, and
  // when, so that the position can follow the device playing it out.
  int takenSamples_ = 0;
  double takenAt_ = 0.0;
  double audioQuietSince_ = -1.0;
  Speaker speaker_;
};

}  // namespace glossomat
