/*
 * Reads the window settings from environment variables and works out where the 640x350 screen goes
 * in an output of any size. It finds the largest zoom that fits a desktop, the centred rectangle
 * that keeps the picture's shape, and the whole-number enlargement used before smoothing. It also
 * maps between output positions and screen pixels through that rectangle: a pixel's centre from
 * screenToOutput maps back to the same pixel in outputToScreen.
 */
#include "host/sdl/window_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/screen.h"

namespace glossomat {

namespace {

// A whole number from the environment, or nothing.
bool environmentNumber(const char* name, int& value) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // The end pointer must reach the terminator, so text with trailing characters such as "2x" is
  // refused; the range check also keeps the cast to int from overflowing.
  if (*end != '\0' || n < -1000000 || n > 1000000) return false;
  value = static_cast<int>(n);
  return true;
}

}  // namespace

WindowSettings WindowSettings::fromEnvironment() {
  WindowSettings s;
  int n = 0;
  if (environmentNumber("GLOSSOMAT_SCALE", n) && n >= 1 && n <= 64) s.scale = n;
  if (environmentNumber("GLOSSOMAT_ASPECT", n) && (n == 0 || n == 1)) s.aspect = n == 1;
  if (environmentNumber("GLOSSOMAT_FULLSCREEN", n) && (n == 0 || n == 1)) s.fullscreen = n == 1;
  if (environmentNumber("GLOSSOMAT_VOLUME", n) && n >= 0 && n <= 100) s.volume = n;
  return s;
}

int baseWidth(bool) {
  return Screen::Width;
}
int baseHeight(bool aspect) {
  // With the monitor's shape the height is 640*3/4 = 480.
  return aspect ? Screen::Width * 3 / 4 : Screen::Height;
}

int fittingScale(int desktopWidth, int desktopHeight, bool aspect) {
  // Example: a 1920x1080 desktop with aspect gives min(1920/640, 1080/480) = min(3, 2) = 2.
  const int scale = std::min(desktopWidth / baseWidth(aspect), desktopHeight / baseHeight(aspect));
  return std::max(1, scale);
}

PixelRect pictureRect(int outputWidth, int outputHeight, bool aspect) {
  const long bw = baseWidth(aspect), bh = baseHeight(aspect);
  PixelRect r;
  // Compares the two shapes by cross-multiplying in long; an output that is relatively taller
  // fills its width. Example: 1000x1000 with aspect gives 1000x750 at y = 125.
  if (static_cast<long>(outputWidth) * bh <= static_cast<long>(outputHeight) * bw) {
    r.w = outputWidth;
    r.h = static_cast<int>(outputWidth * bh / bw);
  } else {
    r.h = outputHeight;
    r.w = static_cast<int>(outputHeight * bw / bh);
  }
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

int sharpFactor(int screenSize, int pictureSize) {
  // Ceiling division: 350 screen rows shown 480 high give (480+349)/350 = 2.
  return std::max(1, (pictureSize + screenSize - 1) / screenSize);
}

void outputToScreen(const PixelRect& picture, double outputX, double outputY, int& screenX, int& screenY) {
  // Positions outside the picture give values below 0 or past the edge, which are clamped.
  const double x = std::floor((outputX - picture.x) * Screen::Width / picture.w);
  const double y = std::floor((outputY - picture.y) * Screen::Height / picture.h);
  screenX = static_cast<int>(std::clamp(x, 0.0, static_cast<double>(Screen::Width - 1)));
  screenY = static_cast<int>(std::clamp(y, 0.0, static_cast<double>(Screen::Height - 1)));
}

void screenToOutput(const PixelRect& picture, int screenX, int screenY, double& outputX, double& outputY) {
  outputX = picture.x + (screenX + 0.5) * picture.w / Screen::Width;
  outputY = picture.y + (screenY + 0.5) * picture.h / Screen::Height;
}

}  // namespace glossomat
