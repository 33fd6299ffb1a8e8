#include "host/sdl/x11_picture.h"

#include <algorithm>

#if GLOSSOMAT_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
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
  XFreeGC(asDisplay(display_), static_cast<GC>(gc_));
  display_ = nullptr;
  gc_ = nullptr;
  window_ = nullptr;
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
  XImage* image =
      XShmCreateImage(display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, nullptr,
                      &info, static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (image == nullptr) return false;
  image->obdata = nullptr;  // show() names the segment each time
  if (image->bytes_per_line % 4 == 0)
    info.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h),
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
  if (image_ != nullptr && shmId_ >= 0) XSync(asDisplay(display_), False);
}

void X11Picture::show(int x, int y, int w, int h) {
  if (image_ == nullptr || w <= 0 || h <= 0) return;
  Display* display = asDisplay(display_);
  auto* image = static_cast<XImage*>(image_);
  if (shmId_ >= 0) {
    // No completion event and no wait: the next changes go into the same memory, and if
    // the server were still reading it then, it would show those newer pixels early; they
    // are sent again anyway, so what is shown ends up right.
    XShmSegmentInfo info{};
    info.shmid = shmId_;
    info.shmseg = shmSegment_;
    info.shmaddr = image->data;
    image->obdata = reinterpret_cast<char*>(&info);
    XShmPutImage(display, drawable_, static_cast<GC>(gc_), image, x, y, x, y, static_cast<unsigned>(w),
                 static_cast<unsigned>(h), False);
    image->obdata = nullptr;
  } else {
    XPutImage(display, drawable_, static_cast<GC>(gc_), image, x, y, x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
  }
  // Out to the server now; nothing comes back.
  XFlush(display);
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
void X11Picture::waitUntilShown() {}
bool X11Picture::displayHasEvents(int) {
  return true;
}

#endif

}  // namespace glossomat
