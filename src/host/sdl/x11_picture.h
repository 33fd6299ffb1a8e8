#pragma once
// The scaled picture written straight into an X11 window, and a cheap look at whether the
// display has events. SDL's own window surface waits for the display server after every
// update (a round trip, and the program put to sleep and woken again 70 times a second for
// the ticker alone); here an update needs no answer, so an idle program wakes only for its
// own clock. The picture lies in memory shared with the server where it offers that (no
// pixels through the connection), in a plain buffer otherwise. Used only where the window
// is an X11 window whose pixels are 0x??RRGGBB words; everywhere else SDL's surface serves.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace glossomat {

class X11Picture {
 public:
  X11Picture() = default;
  ~X11Picture() { detach(); }
  X11Picture(const X11Picture&) = delete;
  X11Picture& operator=(const X11Picture&) = delete;

  // Takes over the window's output; false (and nothing attached) where it cannot.
  bool attach(SDL_Window* window);
  // Must come before the window goes away.
  void detach();
  bool attached() const { return display_ != nullptr; }
  bool sharedMemory() const { return shmId_ >= 0; }

  // The drawing buffer at the window's size in pixels: row r starts at pixels() + r * pitch().
  // Sizes the buffer anew (cleared to black) when the window's size changed; true then.
  bool fitWindow();
  // The window's size in pixels, as fitWindow() takes it.
  void windowSize(int& width, int& height) const;
  std::uint32_t* pixels() { return pixels_; }
  int pitch() const { return pitch_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Sends the rectangle to the window; it is shown without waiting for the server.
  void show(int x, int y, int w, int h);
  // Waits until the server has shown everything sent, so that the buffer may be changed
  // throughout: a full redraw clears it first, and the server must not show that half-done.
  void waitUntilShown();

  // Whether the display has something for SDL to take (input, window events), waiting up
  // to timeoutMilliseconds (0: not at all) for it to arrive; true also when a signal ended
  // the wait. Costs one system call, where a look through SDL costs a dozen.
  bool displayHasEvents(int timeoutMilliseconds);

 private:
  bool createImage(int width, int height);
  bool createSharedImage(int width, int height);
  void destroyImage();

  // X11 types are kept out of this header (its macros clash with ordinary names).
  void* display_ = nullptr;  // Display*
  unsigned long drawable_ = 0;
  void* gc_ = nullptr;      // GC
  void* visual_ = nullptr;  // Visual*
  void* image_ = nullptr;   // XImage* over the pixels
  int depth_ = 0;
  SDL_Window* window_ = nullptr;
  bool shmOffered_ = false;
  int shmId_ = -1;                // the shared segment, -1 without one
  unsigned long shmSegment_ = 0;  // the server's name for it
  int width_ = 0, height_ = 0, pitch_ = 0;
  std::uint32_t* pixels_ = nullptr;
  std::vector<std::uint32_t> ownPixels_;  // without shared memory
};

}  // namespace glossomat
