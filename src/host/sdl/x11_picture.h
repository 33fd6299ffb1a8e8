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

  // Showing at a time of the server's clock (the X SYNC extension's SERVERTIME), so that the
  // pictures of several passes drawn at one wake-up are shown a pass apart without waking the
  // program for each; the pages come with the next shared image. now is the caller's clock
  // in seconds, which showPageAt() takes its times in. False where the server lacks it.
  bool enableTimedShowing(double now);
  // The pictures drawn at one wake-up, shown a pass apart; the first of them up to LeadPasses
  // passes after it was drawn.
  static constexpr int PicturesAtOnce = 16;
  static constexpr int LeadPasses = 2;
  bool timedShowing() const { return timed_ && pages_ > 1 && shmId_ >= 0; }
  // A page (1..) for a picture to be shown later: the server has shown what it held. 0
  // when none is free (or timed showing is off); the picture is then shown at once.
  int freePage(double now);
  // A page (1..) holds a band of at most pageRows() rows: the band's first row is the page's
  // first, at the same columns as in the window (pitch() apart).
  int pageRows() const { return bandRows_; }
  std::uint32_t* pagePixels(int page);
  // Sends the band (window rows y..y+h-1) drawn into a page by the caller, to be shown when
  // the caller's clock reaches at; the page is the server's until then.
  void showPageAt(int page, int x, int y, int w, int h, double at, double now);
  // When the last picture sent is shown, on the caller's clock: now when none waits.
  double lastDue(double now) const;
  // Sends what showPageAt() left in the connection's buffer; due before the caller sleeps.
  void flush();
  // Pictures waiting in the server for their time are shown at once, so that what comes
  // next (the answer to an event, a request that needs a reply) does not wait behind them.
  void showWaitingNow(double now);

  // Whether the display has something for SDL to take (input, window events), waiting up
  // to timeoutMilliseconds (0: not at all) for it to arrive; true also when a signal ended
  // the wait. Costs one system call, where a look through SDL costs a dozen.
  bool displayHasEvents(int timeoutMilliseconds);

 private:
  bool syncServerClock(double now);
  bool pagesWaiting(double now) const;
  void releaseWaits();
  void putShared(int sourceRow, int x, int y, int w, int h);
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
  // The shared image holds pages_ pages: the picture, then bands of bandRows_ rows waiting to
  // be shown (each with the time it is shown at, on the caller's clock).
  static constexpr int TimedPages = PicturesAtOnce + LeadPasses + 2;
  int pages_ = 1;
  int bandRows_ = 0;            // rows of a page after the first
  int pageRow(int page) const;  // the image row a page starts at
  double pageDue_[TimedPages] = {};
  int nextPage_ = 1;
  unsigned long serverTime_ = 0;  // the SERVERTIME counter
  bool timed_ = false;
  // A counter of ours that ends every wait for the server's clock when raised, and the
  // second connection that raises it (a request on the first would wait behind the waits).
  void* releaseDisplay_ = nullptr;  // Display*
  unsigned long releaseCounter_ = 0;
  long long released_ = 0;  // the counter's value; waits end at the next one
  bool unflushed_ = false;
  double serverOffsetMs_ = 0.0;     // server time minus the caller's clock, in milliseconds
  double serverClockSynced_ = 0.0;  // when that was taken, on the caller's clock
  static constexpr double ServerClockCheckSeconds = 10.0;
  std::uint32_t* pixels_ = nullptr;
  std::vector<std::uint32_t> ownPixels_;  // without shared memory
};

}  // namespace glossomat
