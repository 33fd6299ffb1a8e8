// The least an X11 program can spend on what an idle Glossomat shows: a 640x480 window whose
// 20-row strip (the ticker's rows at the default window size) moves 70 times a second,
// drawn into memory shared with the X server, handed over without waiting for an answer,
// sleeping in between. scripts/measure_idle_cpu.sh runs it beside the program, so that the
// program's idle cost can be read against what the machine charges any program for it.
//   x11_strip_floor [ROWS]   (ROWS 0: only wakes up 70 times a second and looks for events)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  constexpr int Width = 640, Height = 480, Top = 200;
  const int rows = argc > 1 ? std::atoi(argv[1]) : 20;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_strip_floor: no display\n");
    return 2;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, Width, Height, 0, 0, 0);
  XMapWindow(display, window);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XShmSegmentInfo info{};
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                                  ZPixmap, nullptr, &info, Width, Height);
  if (image == nullptr || image->bits_per_pixel != 32) {
    std::fprintf(stderr, "x11_strip_floor: needs shared memory and 32-bit pixels\n");
    return 2;
  }
  info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * Height, IPC_CREAT | 0600);
  info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
  info.readOnly = False;
  XShmAttach(display, &info);
  XSync(display, False);
  shmctl(info.shmid, IPC_RMID, nullptr);
  auto* pixels = reinterpret_cast<std::uint32_t*>(image->data);

  using Clock = std::chrono::steady_clock;
  const auto pass = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 70.0));
  auto next = Clock::now();
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  for (unsigned step = 0;; ++step) {
    next += pass;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    if (left > 0) poll(&connection, 1, static_cast<int>(left));
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    if (rows <= 0) continue;
    for (int r = 0; r < rows; ++r)
      for (int x = 0; x < Width; ++x)
        pixels[(Top + r) * (image->bytes_per_line / 4) + x] = ((x + step) & 8) != 0 ? 0xFFFFFFu : 0x0000AAu;
    XShmPutImage(display, window, gc, image, 0, Top, 0, Top, Width, static_cast<unsigned>(rows), False);
    XFlush(display);
  }
}
