#pragma once
// Where the 640x350 picture goes in the window, and the window settings from the
// environment. Pure arithmetic, so it is tested without a window.
namespace glossomat {

struct WindowSettings {
  int scale = 0;       // whole-number zoom; 0: as large as fits the desktop
  bool aspect = true;  // the 4:3 shape of the original monitor; false: square pixels
  bool fullscreen = false;
  int volume = 100;  // 0-100, 0 mutes

  // GLOSSOMAT_SCALE, GLOSSOMAT_ASPECT, GLOSSOMAT_FULLSCREEN, GLOSSOMAT_VOLUME; values that
  // are not numbers, or out of range, leave the default.
  static WindowSettings fromEnvironment();
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture's size at zoom 1: 640x480 with the monitor's shape, 640x350 with square pixels.
int baseWidth(bool aspect);
int baseHeight(bool aspect);

// The largest zoom whose window fits into the given desktop area (at least 1).
int fittingScale(int desktopWidth, int desktopHeight, bool aspect);

// The picture's place in an output of the given size: as large as fits with its shape
// kept, centred, the rest black bars.
PixelRect pictureRect(int outputWidth, int outputHeight, bool aspect);

// The whole multiples the picture is first enlarged by (sharp pixels) before it is
// smoothed down to the picture's size: the next multiples at or above the final scale.
int sharpFactor(int screenSize, int pictureSize);

// An output position (in output pixels) as a screen pixel, clamped to the screen.
void outputToScreen(const PixelRect& picture, double outputX, double outputY, int& screenX, int& screenY);
// The output position of a screen pixel's centre.
void screenToOutput(const PixelRect& picture, int screenX, int screenY, double& outputX, double& outputY);

}  // namespace glossomat
