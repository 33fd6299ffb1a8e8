#include "host/sdl/x11_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if GLOSSOMAT_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/sync.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace glossomat {

#if GLOSSOMAT_X11

namespace {

Display* asDisplay(void* d) {
  return static_cast<Display*>(d);
}

// Whether the server takes this window's pixels as the 32-bit words the scaler writes:
// true colour, red, green and blue in bytes 2, 1 and 0, low byte first.
bool takesScalerPixels(Display* display, const XWindowAttributes& attributes) {
  const Visual* v = attributes.visual;
  if (v == nullptr || (attributes.depth != 24 && attributes.depth != 32)) return false;
  if (v->red_mask != 0xFF0000 || v->green_mask != 0x00FF00 || v->blue_mask != 0x0000FF) return false;
  if (ImageByteOrder(display) != LSBFirst) return false;
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool words = false;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == attributes.depth) words = formats[i].bits_per_pixel == 32;
  if (formats != nullptr) XFree(formats);
  return words;
}

// A server that cannot attach the segment (one on another computer) answers with an error,
// which must not end the program as Xlib's default handler would.
bool attachRefused = false;
int noteRefusal(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

XSyncValue syncValue(long long value) {
  XSyncValue result;
  XSyncIntsToValue(&result, static_cast<unsigned>(value & 0xFFFFFFFFLL), static_cast<int>(value >> 32));
  return result;
}

}  // namespace

bool X11Picture::attach(SDL_Window* window) {
  detach();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  XWindowAttributes attributes{};
  if (display == nullptr || XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
  if (!takesScalerPixels(display, attributes)) return false;
  GC gc = XCreateGC(display, xwindow, 0, nullptr);
  if (gc == nullptr) return false;
  display_ = display;
  drawable_ = xwindow;
  gc_ = gc;
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  window_ = window;
  shmOffered_ = XShmQueryExtension(display) != 0;
  return true;
}

void X11Picture::detach() {
  if (display_ == nullptr) return;
  destroyImage();
  if (releaseCounter_ != 0) XSyncDestroyCounter(asDisplay(display_), releaseCounter_);
  releaseCounter_ = 0;
  if (releaseDisplay_ != nullptr) XCloseDisplay(asDisplay(releaseDisplay_));
  releaseDisplay_ = nullptr;
  XFreeGC(asDisplay(display_), static_cast<GC>(gc_));
  display_ = nullptr;
  gc_ = nullptr;
  window_ = nullptr;
  timed_ = false;
  pages_ = 1;
  serverTime_ = 0;
}

void X11Picture::windowSize(int& width, int& height) const {
  width = height = 0;
  if (window_ == nullptr) return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &width, &height);
#else
  SDL_GetWindowSize(window_, &width, &height);
#endif
}

bool X11Picture::fitWindow() {
  int w = 0, h = 0;
  windowSize(w, h);
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return false;
  destroyImage();
  if (w > 0 && h > 0 && !(shmOffered_ && createSharedImage(w, h))) createImage(w, h);
  return true;
}

bool X11Picture::createSharedImage(int w, int h) {
  Display* display = asDisplay(display_);
  XShmSegmentInfo info{};
  // Below the picture, in the same image, the pages for pictures shown later: each holds a
  // band of rows (an idle pass changes the ticker's rows and little else).
  bandRows_ = std::min(h, std::max(h / 8, 32));
  pages_ = timed_ && h + (TimedPages - 1) * bandRows_ <= 0x7FFF ? TimedPages : 1;
  const int rows = h + (pages_ - 1) * bandRows_;
  XImage* image =
      XShmCreateImage(display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, nullptr,
                      &info, static_cast<unsigned>(w), static_cast<unsigned>(rows));
  if (image == nullptr) return false;
  image->obdata = nullptr;  // show() names the segment each time
  if (image->bytes_per_line % 4 == 0)
    info.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(rows),
               IPC_CREAT | 0600);
  else
    info.shmid = -1;
  if (info.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  info.shmaddr = static_cast<char*>(shmat(info.shmid, nullptr, 0));
  info.readOnly = False;
  bool attached = false;
  if (info.shmaddr != reinterpret_cast<char*>(-1)) {
    attachRefused = false;
    XSync(display, False);
    auto* previous = XSetErrorHandler(&noteRefusal);
    XShmAttach(display, &info);
    XSync(display, False);
    XSetErrorHandler(previous);
    attached = !attachRefused;
  }
  // Removed now, the segment goes away with the last one attached, also after a crash.
  shmctl(info.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (info.shmaddr != reinterpret_cast<char*>(-1)) shmdt(info.shmaddr);
    shmOffered_ = false;
    XDestroyImage(image);
    return false;
  }
  image->data = info.shmaddr;
  image->obdata = nullptr;
  image_ = image;
  shmId_ = info.shmid;
  shmSegment_ = info.shmseg;
  width_ = w;
  height_ = h;
  pitch_ = image->bytes_per_line / 4;
  pixels_ = reinterpret_cast<std::uint32_t*>(info.shmaddr);
  std::fill(pixels_, pixels_ + static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(h), 0xFF000000u);
  std::fill(std::begin(pageDue_), std::end(pageDue_), -1.0);
  return true;
}

bool X11Picture::createImage(int w, int h) {
  ownPixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
  image_ = XCreateImage(asDisplay(display_), static_cast<Visual*>(visual_), static_cast<unsigned>(depth_),
                        ZPixmap, 0, reinterpret_cast<char*>(ownPixels_.data()), static_cast<unsigned>(w),
                        static_cast<unsigned>(h), 32, w * 4);
  if (image_ == nullptr) return false;
  width_ = w;
  height_ = h;
  pitch_ = w;
  pixels_ = ownPixels_.data();
  return true;
}

void X11Picture::destroyImage() {
  Display* display = asDisplay(display_);
  if (shmId_ >= 0) {
    releaseWaits();  // the wait below would otherwise last until the pages' times
    XShmSegmentInfo info{};
    info.shmid = shmId_;
    info.shmseg = shmSegment_;
    info.shmaddr = reinterpret_cast<char*>(pixels_);
    XShmDetach(display, &info);
    XSync(display, False);  // the server is done with the segment before it goes
    shmdt(info.shmaddr);
    shmId_ = -1;
  }
  if (image_ != nullptr) {
    auto* image = static_cast<XImage*>(image_);
    image->data = nullptr;  // the pixels are not Xlib's to free
    XDestroyImage(image);
    image_ = nullptr;
  }
  ownPixels_.clear();
  pixels_ = nullptr;
  width_ = height_ = pitch_ = 0;
}

void X11Picture::waitUntilShown() {
  if (image_ == nullptr || shmId_ < 0) return;
  releaseWaits();
  XSync(asDisplay(display_), False);
  std::fill(std::begin(pageDue_), std::end(pageDue_), -1.0);
}

bool X11Picture::enableTimedShowing(double now) {
  if (display_ == nullptr || !shmOffered_) return false;
  Display* display = asDisplay(display_);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XSyncQueryExtension(display, &eventBase, &errorBase) || !XSyncInitialize(display, &major, &minor))
    return false;
  int count = 0;
  XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
  for (int i = 0; i < count; ++i)
    if (std::strcmp(counters[i].name, "SERVERTIME") == 0) serverTime_ = counters[i].counter;
  if (counters != nullptr) XSyncFreeSystemCounterList(counters);
  if (serverTime_ == 0) return false;
  if (releaseDisplay_ == nullptr) {
    // The second connection only ever sends the counter's new value.
    Display* second = XOpenDisplay(DisplayString(display));
    if (second == nullptr) return false;
    int secondEvents = 0, secondErrors = 0;
    if (!XSyncQueryExtension(second, &secondEvents, &secondErrors) || !XSyncInitialize(second, &major, &minor)) {
      XCloseDisplay(second);
      return false;
    }
    XSyncValue zero;
    XSyncIntToValue(&zero, 0);
    releaseCounter_ = XSyncCreateCounter(display, zero);
    if (releaseCounter_ == 0) {
      XCloseDisplay(second);
      return false;
    }
    releaseDisplay_ = second;
    released_ = 0;
  }
  // A round trip: the counter exists before the second connection names it.
  if (!syncServerClock(now)) return false;
  // The pages come with the next image.
  timed_ = true;
  destroyImage();
  return true;
}

bool X11Picture::syncServerClock(double now) {
  XSyncValue value;
  if (!XSyncQueryCounter(asDisplay(display_), serverTime_, &value)) return false;
  const double serverMs =
      static_cast<double>(static_cast<std::uint32_t>(XSyncValueHigh32(value))) * 4294967296.0 +
      static_cast<double>(XSyncValueLow32(value));
  serverOffsetMs_ = serverMs - now * 1000.0;
  serverClockSynced_ = now;
  return true;
}

int X11Picture::freePage(double now) {
  if (!timedShowing() || image_ == nullptr) return 0;
  // A page is free once the server has shown it: its time has passed, and a little more
  // for the server to read it (a page is reused a wake-up later).
  constexpr double Margin = 0.004;
  for (int k = 0; k < TimedPages - 1; ++k) {
    const int page = 1 + (nextPage_ - 1 + k) % (TimedPages - 1);
    if (pageDue_[page] + Margin <= now) return page;
  }
  return 0;
}

int X11Picture::pageRow(int page) const {
  return page == 0 ? 0 : height_ + (page - 1) * bandRows_;
}

std::uint32_t* X11Picture::pagePixels(int page) {
  return pixels_ + static_cast<std::size_t>(pageRow(page)) * static_cast<std::size_t>(pitch_);
}

void X11Picture::showPageAt(int page, int x, int y, int w, int h, double at, double now) {
  if (image_ == nullptr || shmId_ < 0 || page <= 0 || page >= pages_ || w <= 0 || h <= 0 || h > bandRows_)
    return;
  Display* display = asDisplay(display_);
  // The two clocks may drift apart: compared again now and then, while nothing waits in the
  // server (a comparison is a round trip, which would wait behind it).
  if (!pagesWaiting(now) && now - serverClockSynced_ > ServerClockCheckSeconds) syncServerClock(now);
  // The server holds back this client's requests until its clock reaches the time.
  const long long due = std::llround(at * 1000.0 + serverOffsetMs_);
  // Or until our counter is raised: showWaitingNow().
  XSyncWaitCondition conditions[2]{};
  for (XSyncWaitCondition& condition : conditions) {
    condition.trigger.value_type = XSyncAbsolute;
    condition.trigger.test_type = XSyncPositiveComparison;
    // The server reports a wait that ended this far past its value; never, here.
    XSyncIntsToValue(&condition.event_threshold, 0xFFFFFFFFu, 0x7FFFFFFF);
  }
  conditions[0].trigger.counter = serverTime_;
  conditions[0].trigger.wait_value = syncValue(due);
  conditions[1].trigger.counter = releaseCounter_;
  conditions[1].trigger.wait_value = syncValue(released_ + 1);
  XSyncAwait(display, conditions, 2);
  putShared(pageRow(page), x, y, w, h);
  // Out with the next flush(): before the program sleeps, together with the others.
  unflushed_ = true;
  pageDue_[page] = at;
  nextPage_ = page + 1;
}

bool X11Picture::pagesWaiting(double now) const {
  for (int p = 1; p < TimedPages; ++p)
    if (pageDue_[p] > now) return true;
  return false;
}

double X11Picture::lastDue(double now) const {
  double last = now;
  for (int p = 1; p < TimedPages; ++p) last = std::max(last, pageDue_[p]);
  return last;
}

void X11Picture::showWaitingNow(double now) {
  if (!pagesWaiting(now)) return;
  releaseWaits();
  // A page is the server's until it has been read: a little after now, as after its time.
  for (double& due : pageDue_) due = std::min(due, now);
}

void X11Picture::releaseWaits() {
  if (releaseDisplay_ == nullptr) return;
  // Waits sent from here on end at the next value; those before it end now.
  ++released_;
  XSyncSetCounter(asDisplay(releaseDisplay_), releaseCounter_, syncValue(released_));
  XFlush(asDisplay(releaseDisplay_));
  // Those still in this connection's buffer go out with it.
  flush();
}

void X11Picture::flush() {
  if (!unflushed_ || display_ == nullptr) return;
  XFlush(asDisplay(display_));
  unflushed_ = false;
}

// Puts w x h pixels of the shared image, from image row sourceRow on, at (x, y) of the window.
void X11Picture::putShared(int sourceRow, int x, int y, int w, int h) {
  XShmSegmentInfo info{};
  auto* image = static_cast<XImage*>(image_);
  info.shmid = shmId_;
  info.shmseg = shmSegment_;
  info.shmaddr = image->data;
  image->obdata = reinterpret_cast<char*>(&info);
  XShmPutImage(asDisplay(display_), drawable_, static_cast<GC>(gc_), image, x, sourceRow, x, y,
               static_cast<unsigned>(w), static_cast<unsigned>(h), False);
  image->obdata = nullptr;
}

void X11Picture::show(int x, int y, int w, int h) {
  if (image_ == nullptr || w <= 0 || h <= 0) return;
  Display* display = asDisplay(display_);
  auto* image = static_cast<XImage*>(image_);
  if (shmId_ >= 0) {
    // No completion event and no wait: the next changes go into the same memory, and if
    // the server were still reading it then, it would show those newer pixels early; they
    // are sent again anyway, so what is shown ends up right.
    putShared(y, x, y, w, h);
  } else {
    XPutImage(display, drawable_, static_cast<GC>(gc_), image, x, y, x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
  }
  // Out to the server now; nothing comes back.
  XFlush(display);
  unflushed_ = false;
}

bool X11Picture::displayHasEvents(int timeoutMilliseconds) {
  if (display_ == nullptr) return true;
  Display* display = asDisplay(display_);
  // Events already read from the connection wait in Xlib's queue, where poll() cannot see them.
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, std::max(timeoutMilliseconds, 0)) != 0;
}

#else

void X11Picture::windowSize(int& width, int& height) const {
  width = height = 0;
}
bool X11Picture::attach(SDL_Window*) {
  return false;
}
void X11Picture::detach() {}
bool X11Picture::fitWindow() {
  return false;
}
void X11Picture::show(int, int, int, int) {}
void X11Picture::flush() {}
void X11Picture::showWaitingNow(double) {}
double X11Picture::lastDue(double now) const {
  return now;
}
void X11Picture::releaseWaits() {}
bool X11Picture::pagesWaiting(double) const {
  return false;
}
bool X11Picture::enableTimedShowing(double) {
  return false;
}
bool X11Picture::syncServerClock(double) {
  return false;
}
int X11Picture::freePage(double) {
  return 0;
}
int X11Picture::pageRow(int) const {
  return 0;
}
std::uint32_t* X11Picture::pagePixels(int) {
  return nullptr;
}
void X11Picture::showPageAt(int, int, int, int, int, double, double) {}
void X11Picture::waitUntilShown() {}
bool X11Picture::displayHasEvents(int) {
  return true;
}

#endif

}  // namespace glossomat
