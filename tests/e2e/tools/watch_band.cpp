// Watches a band of an X11 window for a while, reading it from the server as fast as it
// can, and prints how many times a second what the server shows there changed, the longest
// time it stood still and when it first changed, in milliseconds from the start (-1: never)
// and as the wall clock's milliseconds since 1970 (for timing a key sent meanwhile):
// "CHANGES_PER_SECOND LONGEST_STILL_MS FIRST_CHANGE_MS FIRST_CHANGE_EPOCH_MS".
//   watch_band WINDOW_ID X Y WIDTH HEIGHT SECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: watch_band WINDOW_ID X Y WIDTH HEIGHT SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "watch_band: cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  const auto w = static_cast<unsigned>(std::atoi(argv[4])), h = static_cast<unsigned>(std::atoi(argv[5]));
  const double seconds = std::atof(argv[6]);

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto lastChange = start;
  double longestStill = 0.0;
  std::vector<char> shown;
  long changes = 0;
  double firstChange = -1.0;
  long long firstChangeEpoch = -1;
  for (;;) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if (elapsed >= seconds) break;
    XImage* image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
    if (image == nullptr) {
      std::fprintf(stderr, "watch_band: the band cannot be read\n");
      return 1;
    }
    const std::size_t size = static_cast<std::size_t>(image->bytes_per_line) * h;
    if (shown.size() != size || std::memcmp(shown.data(), image->data, size) != 0) {
      if (!shown.empty()) {
        if (changes == 0) {
          firstChange = elapsed;
          firstChangeEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        }
        ++changes;
        longestStill = std::max(longestStill, std::chrono::duration<double>(now - lastChange).count());
        lastChange = now;
      }
      shown.assign(image->data, image->data + size);
    }
    XDestroyImage(image);
  }
  std::printf("%.1f %.1f %.1f %lld\n", static_cast<double>(changes) / seconds, longestStill * 1000.0,
              firstChange < 0.0 ? -1.0 : firstChange * 1000.0, firstChangeEpoch);
  XCloseDisplay(display);
  return 0;
}
