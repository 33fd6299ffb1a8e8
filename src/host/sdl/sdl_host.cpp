#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>

#include "platform/machine.h"
#include "platform/screen.h"

namespace glossomat {

namespace {

constexpr int SampleRate = 44100;
// Room left for the window's title bar and frame when the zoom is chosen to fit.
constexpr int DecorationHeight = 48;
// How long a display named in the environment may refuse the connection before the
// program gives up (an X server resetting after its last client left takes a moment).
constexpr int DisplayRetryMilliseconds = 2500;
// Event pumps closer together than this are one.
constexpr double PumpInterval = 0.001;
// How often SDL gets a turn while nothing arrives from an X11 display, and for how long
// after an event it gets one on every look (an input method answers a key over its own
// connection, which the look at the display does not see).
constexpr double SdlChoreInterval = 0.1;
constexpr double SdlBusySeconds = 0.5;
// SDL's turn comes with the program's own wake-ups; only a wait longer than this is cut
// short for it.
constexpr double SdlChoreLatest = 0.5;
// After an event (a key, the pointer, the window) and after a sound every pass is shown at
// once for this long, so that a picture answering the user never waits behind pictures drawn
// ahead of their time, nor one that goes with a sound.
constexpr double GroupAfterEventSeconds = 2.0;
// An idle audio device is paused after this long, so a quiet program costs nothing.
constexpr double AudioIdleSeconds = 2.0;
// Beyond the device's buffers, room for the audio thread running a little late.
constexpr double AudioThreadAllowance = 0.010;

std::uint32_t argb(std::uint32_t rgb) {
  return 0xFF000000u | rgb;
}

bool isSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString != nullptr ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
  if (name == nullptr) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
         n.find("Software Rasterizer") != n.npos;
}

bool hasValue(const char* variable) {
  return variable != nullptr && *variable != '\0';
}

// SDL falls back to drivers that show nothing when there is no display; without a display
// the program must say so, unless such a driver was asked for by name.
bool isRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy") return true;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested != nullptr && name == requested;
}

double localTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + std::clamp(fraction, 0.0, 0.999999);
}

}  // namespace

SdlHost::SdlHost(WindowSettings settings)
    : settings_(settings),
      start_(std::chrono::steady_clock::now()),
      timeOfDayAtStart_(localTimeOfDay()),
      frame_(&argb),
      speaker_(SampleRate) {
  speaker_.setVolume(settings_.volume);
}

SdlHost::~SdlHost() {
  closeDisplay();
  if (audio_ != 0) {
    // A sound played just before the end (the tones after a failed start) is heard out.
    const double until = now() + 2.0;
    for (;;) {
      SDL_LockAudioDevice(audio_);
      const bool playing = !audioPaused_ && speaker_.queuedSeconds() > 0.0;
      SDL_UnlockAudioDevice(audio_);
      if (!playing || now() > until) break;
      SDL_Delay(5);
    }
    if (!audioPaused_) SDL_Delay(static_cast<Uint32>(1000 * 2 * audioBufferSamples_ / SampleRate) + 1);
    SDL_CloseAudioDevice(audio_);
  }
  if (audioTried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
}

double SdlHost::now() {
  return clock();
}

double SdlHost::clock() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int SdlHost::passesPerWake() const {
  if (!x11_.timedShowing()) return 1;
  const double at = clock();
  return at - std::max(lastSdlEvent_, lastSound_) < GroupAfterEventSeconds ? 1 : X11Picture::PicturesAtOnce;
}

// --- the window ---

bool SdlHost::openDisplay() {
  if (window_ != nullptr) return true;
  displayFailure_.clear();
  if (!startVideo()) return false;

  int scale = settings_.scale;
  if (scale == 0) {
    SDL_Rect desktop{};
    scale = SDL_GetDisplayUsableBounds(0, &desktop) == 0
                ? fittingScale(desktop.w, desktop.h - DecorationHeight, settings_.aspect)
                : 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int width = baseWidth(settings_.aspect) * scale, height = baseHeight(settings_.aspect) * scale;
  // Made for OpenGL from the start when SDL's usual renderer is to be tried: it would
  // otherwise destroy the window and make it anew, a flicker at start-up and a window that
  // vanishes under a tool that has just found it. Without OpenGL the window is an ordinary one.
  const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderDriver == nullptr || std::string_view(renderDriver).starts_with("opengl"))
    window_ = SDL_CreateWindow("Glossomat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
  if (window_ == nullptr)
    window_ =
        SDL_CreateWindow("Glossomat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window_ == nullptr) return failDisplay("window");
  createRenderer();
  if (renderer_ != nullptr && !createScreenTexture()) {
    // A renderer that cannot hold the picture is no use: the window surface takes over.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    useSurface_ = true;
  }
  if (useSurface_ && x11_.attach(window_)) {
    x11_.enableTimedShowing(now());
  } else if (useSurface_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
      // An unusual window layout: SDL's own software renderer copes with any.
      useSurface_ = false;
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (renderer_ == nullptr) return failDisplay("window surface");
      if (!createScreenTexture()) return failDisplay("picture texture");
    }
  }
  surfaceFresh_ = false;
  SDL_SetWindowMinimumSize(window_, Screen::Width / 2, Screen::Height / 2);
  // The system pointer is hidden over the window; the driver's pointer is drawn instead.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  frame_.invalidate();
  buttons_ = 0;
  return true;
}

bool SdlHost::startVideo() {
  // An X server resets itself when its last client leaves and drops new connections while
  // it does: a program started again right after it ended (the only client of a virtual
  // display, say) can land in that moment, and SDL then falls back to an invisible driver.
  // A display named in the environment gets more tries for a moment.
  const bool displayNamed = hasValue(std::getenv("DISPLAY")) || hasValue(std::getenv("WAYLAND_DISPLAY"));
  int waited = 0;
  for (int pause = 10;; pause *= 2) {
    const char* step = "video subsystem start";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (isRealDisplay()) return true;
      const char* driver = SDL_GetCurrentVideoDriver();
      SDL_SetError("only SDL's invisible video driver \"%s\" is available", driver != nullptr ? driver : "");
      step = "real-display check";
    }
    if (!displayNamed || waited >= DisplayRetryMilliseconds) return failDisplay(step);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(static_cast<Uint32>(pause));
    waited += pause;
  }
}

bool SdlHost::createScreenTexture() {
  // Opaque pixels in the window's usual layout, so that drawing the picture is a plain copy.
  screenTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     Screen::Width, Screen::Height);
  if (screenTexture_ == nullptr) return false;
  SDL_SetTextureScaleMode(screenTexture_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(screenTexture_, SDL_BLENDMODE_NONE);
  return true;
}

bool SdlHost::failDisplay(const char* step) {
  const char* reason = SDL_GetError();
  displayFailure_ =
      std::string(step) + ": " + (reason != nullptr && *reason != '\0' ? reason : "no reason given");
  closeDisplay();
  return false;
}

void SdlHost::createRenderer() {
  // The software renderer draws straight into the window's memory, not through OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // OpenGL emulated in software (a virtual display, a computer without a graphics driver)
  // costs far more than scaling the picture ourselves and writing only the changed rows into
  // the window; a renderer chosen by SDL_RENDER_DRIVER is kept as it is.
  const bool chosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  if (renderer_ != nullptr && !chosen && isSoftwareOpenGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (renderer_ == nullptr && chosen) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  useSurface_ = renderer_ == nullptr;
}

void SdlHost::closeDisplay() {
  x11_.detach();
  if (sharpTexture_ != nullptr) SDL_DestroyTexture(sharpTexture_);
  if (screenTexture_ != nullptr) SDL_DestroyTexture(screenTexture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  const bool wasOpen = window_ != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  sharpTexture_ = nullptr;
  screenTexture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  sharpWidth_ = sharpHeight_ = 0;
  useSurface_ = false;
  if (wasOpen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Without a window manager nobody gives the window its old size back.
  if (full && windowedWidth_ > 0 && windowedHeight_ > 0)
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  surfaceFresh_ = false;
}

void SdlHost::present(const Screen& screen, bool pointerVisible, int pointerX, int pointerY) {
  if (window_ == nullptr) return;
  int first = 0, last = 0;
  if (!frame_.update(screen, pointerVisible, pointerX, pointerY, first, last)) return;
  constexpr int W = Screen::Width;
  const SDL_Rect band{0, first, W, last - first + 1};
  if (screenTexture_ != nullptr)
    SDL_UpdateTexture(screenTexture_, &band, frame_.data() + static_cast<std::size_t>(first) * W, W * 4);
  render(first, last);
}

bool SdlHost::outputSize(int& width, int& height) {
  width = height = 0;
  if (window_ == nullptr) return false;
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else if (x11_.attached()) {
    x11_.windowSize(width, height);
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != nullptr) width = surface->w, height = surface->h;
  }
  return width > 0 && height > 0;
}

void SdlHost::renderSurface(int first, int last) {
  // The window's pixels: the X11 picture's buffer, or SDL's window surface.
  SDL_Surface* surface = nullptr;
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  bool resized = false;
  if (x11_.attached()) {
    resized = x11_.fitWindow();
    pixels = x11_.pixels();
    width = x11_.width();
    height = x11_.height();
    pitch = x11_.pitch();
  } else {
    surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
    width = surface->w;
    height = surface->h;
    pitch = surface->pitch / 4;
  }
  const PixelRect picture = pictureRect(width, height, settings_.aspect);
  if (picture.w <= 0 || picture.h <= 0) return;
  const bool full = resized || !surfaceFresh_ || width != surfaceWidth_ || height != surfaceHeight_ ||
                    picture.w != scaler_.width() || picture.h != scaler_.height();
  scaler_.configure(picture.w, picture.h);
  int outFirst = 0, outLast = picture.h - 1;
  if (!full) {
    scaler_.affectedRows(first, last, outFirst, outLast);
    if (outFirst > outLast) return;
  }
  if (surface != nullptr) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    pixels = static_cast<std::uint32_t*>(surface->pixels);
    if (full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  } else if (full) {
    x11_.waitUntilShown();
    std::fill(pixels, pixels + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height),
              0xFF000000u);
  }
  // The pictures of passes drawn at one wake-up are shown a pass apart, each a pass after the
  // one before, so the ticker moves as smoothly as when every pass has a wake-up of its own:
  // such a picture is drawn into a page of its own, which the server shows at its time. Where
  // that line of pictures broke off (the first of an idle spell, a wake-up late by more than
  // the lead), it starts again a lead ahead, so that the next wake-up may come a little late
  // without holding the picture still.
  const double at = now();
  double due = at;
  if (passesPerWake() > 1) {
    constexpr double Pass = 1.0 / Machine::PassesPerSecond;
    due = shownAt_ + Pass;
    if (due < at) due = at + X11Picture::LeadPasses * Pass;
  }
  const bool later = surface == nullptr && !full && due > at + 0.001 && outLast - outFirst < x11_.pageRows();
  const int page = later ? x11_.freePage(at) : 0;
  std::uint32_t* origin = pixels + static_cast<std::size_t>(picture.y) * pitch + picture.x;
  if (page > 0)
    scaler_.drawBand(frame_.data(), outFirst, outLast, x11_.pagePixels(page) + picture.x, pitch);
  else
    scaler_.draw(frame_.data(), outFirst, outLast, origin, pitch);
  if (surface != nullptr) {
    // The scaler writes 0x??RRGGBB; a window whose layout differs gets its pixels rearranged.
    const SDL_PixelFormat* f = surface->format;
    if (f->Rshift != 16 || f->Gshift != 8 || f->Bshift != 0) {
      for (int r = outFirst; r <= outLast; ++r) {
        std::uint32_t* row = origin + static_cast<std::size_t>(r) * pitch;
        for (int x = 0; x < picture.w; ++x) {
          const std::uint32_t p = row[x];
          row[x] = SDL_MapRGB(f, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  const SDL_Rect rows = full ? SDL_Rect{0, 0, width, height}
                             : SDL_Rect{picture.x, picture.y + outFirst, picture.w, outLast - outFirst + 1};
  if (page > 0) {
    x11_.showPageAt(page, rows.x, rows.y, rows.w, rows.h, due, at);
    shownAt_ = due;
  } else if (surface == nullptr) {
    x11_.show(rows.x, rows.y, rows.w, rows.h);
    // Behind the pictures still waiting for their time.
    shownAt_ = x11_.lastDue(at);
  } else if (full)
    SDL_UpdateWindowSurface(window_);
  else
    SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
  surfaceFresh_ = true;
  surfaceWidth_ = width;
  surfaceHeight_ = height;
}

void SdlHost::render(int first, int last) {
  if (window_ == nullptr || !frame_.valid()) return;
  if (useSurface_) {
    renderSurface(first, last);
    return;
  }
  if (renderer_ == nullptr) return;
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PixelRect picture = pictureRect(outputWidth, outputHeight, settings_.aspect);
  const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};

  // Sharp pixels that still fill the window exactly: enlarge by whole multiples with
  // nearest-neighbour, then smooth the small remainder down.
  int sharpWidth = Screen::Width * sharpFactor(Screen::Width, picture.w);
  int sharpHeight = Screen::Height * sharpFactor(Screen::Height, picture.h);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
    while (sharpWidth > info.max_texture_width && sharpWidth > Screen::Width) sharpWidth -= Screen::Width;
    while (sharpHeight > info.max_texture_height && sharpHeight > Screen::Height)
      sharpHeight -= Screen::Height;
  }
  const bool exact = sharpWidth == picture.w && sharpHeight == picture.h;
  if (!exact && (sharpWidth != sharpWidth_ || sharpHeight != sharpHeight_)) {
    if (sharpTexture_ != nullptr) SDL_DestroyTexture(sharpTexture_);
    sharpTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, sharpWidth,
                                      sharpHeight);
    if (sharpTexture_ != nullptr) {
      SDL_SetTextureScaleMode(sharpTexture_, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(sharpTexture_, SDL_BLENDMODE_NONE);
    }
    sharpWidth_ = sharpWidth;
    sharpHeight_ = sharpHeight;
  }

  SDL_SetRenderTarget(renderer_, nullptr);
  // Black bars where the window's shape differs from the picture's.
  if (picture.w != outputWidth || picture.h != outputHeight) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (exact || sharpTexture_ == nullptr) {
    SDL_RenderCopy(renderer_, screenTexture_, nullptr, &target);
  } else {
    SDL_SetRenderTarget(renderer_, sharpTexture_);
    SDL_RenderCopy(renderer_, screenTexture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, sharpTexture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

// --- input ---

bool SdlHost::toScreen(int windowX, int windowY, int& screenX, int& screenY) {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  if (!outputSize(outputWidth, outputHeight)) return false;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return false;
  // Mouse positions are in window points; the picture is placed in output pixels (HiDPI).
  const double x = (windowX + 0.5) * outputWidth / windowWidth;
  const double y = (windowY + 0.5) * outputHeight / windowHeight;
  outputToScreen(pictureRect(outputWidth, outputHeight, settings_.aspect), x, y, screenX, screenY);
  return true;
}

void SdlHost::handle(const SDL_Event& event, InputSink& sink) {
  switch (event.type) {
    case SDL_QUIT:
      sink.quitRequested();
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) sink.quitRequested();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        surfaceFresh_ = false;
        render();
      }
      return;
    case SDL_MOUSEMOTION: {
      int x = 0, y = 0;
      if (toScreen(event.motion.x, event.motion.y, x, y)) sink.mouseMoved(x, y);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = 0;
      if (event.button.button == SDL_BUTTON_LEFT) bit = 1;
      if (event.button.button == SDL_BUTTON_RIGHT) bit = 2;
      if (event.button.button == SDL_BUTTON_MIDDLE) bit = 4;
      if (bit == 0) return;
      int x = 0, y = 0;
      if (toScreen(event.button.x, event.button.y, x, y)) sink.mouseMoved(x, y);
      buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      sink.mouseButtons(buttons_);
      return;
    }
    case SDL_KEYDOWN:
      if (KeyMapping::isFullscreenToggle(event)) {
        if (event.key.repeat == 0) toggleFullscreen();
        keys_.keyTexts(event);  // keeps track of the Alt key
        return;
      }
      [[fallthrough]];
    case SDL_KEYUP:
      for (const std::string& text : keys_.keyTexts(event)) {
        if (keys_.repeating())
          sink.keyRepeated(text);
        else
          sink.keyTyped(text);
      }
      return;
    case SDL_TEXTINPUT:
      // The text a held key's auto-repeat typed is repeated too.
      for (const char32_t c : keys_.typedText(event)) sink.textTyped(c, keys_.repeating());
      return;
    default:
      return;
  }
}

void SdlHost::pumpEvents(InputSink& sink) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // A polling pass reads keys, buttons, the pointer and the clock one after another, each
  // asking for events; every look at the display connection is a system call or more, so
  // looks closer together than this are one (no input is that fast).
  const double at = now();
  if (at - lastPump_ < PumpInterval) return;
  lastPump_ = at;
  if (!sdlLooksItself() && !displayHasWork(0)) return;
  takeEvents(sink);
}

bool SdlHost::sdlLooksItself() {
  return !x11_.attached() || now() - lastSdlEvent_ < SdlBusySeconds;
}

bool SdlHost::displayHasWork(int timeoutMilliseconds) {
  // SDL's own look at the display runs through a dozen system calls; one look at the X11
  // connection tells whether there is anything, and SDL still gets a turn now and then for
  // its own chores (focus changes it applies with a delay, the screen saver, signals).
  if (now() >= lastSdlPump_ + SdlChoreInterval || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  const double choresAt = lastSdlPump_ + SdlChoreLatest;
  const int untilChores = static_cast<int>(std::ceil((choresAt - now()) * 1000.0));
  if (x11_.displayHasEvents(std::min(timeoutMilliseconds, untilChores))) {
    // What came (input, the window) is answered without waiting behind pictures drawn ahead.
    x11_.showWaitingNow(now());
    return true;
  }
  return now() >= choresAt;
}

void SdlHost::takeEvents(InputSink& sink) {
  lastSdlPump_ = now();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle(event, sink);
    lastSdlEvent_ = lastSdlPump_;
  }
  idleAudio();
}

void SdlHost::waitUntil(double deadline, InputSink& sink) {
  x11_.flush();
  const double left = deadline - now();
  if (left <= 0.0) return;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(left));
    return;
  }
  // Rounded up, so a wait without events never returns before its deadline.
  const int milliseconds = static_cast<int>(std::ceil(left * 1000.0));
  if (!sdlLooksItself()) {
    const bool events = displayHasWork(milliseconds);
    lastPump_ = now();
    if (events) takeEvents(sink);
    return;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds)) {
    lastSdlEvent_ = now();
    handle(event, sink);
    while (SDL_PollEvent(&event)) handle(event, sink);
  }
  lastPump_ = lastSdlPump_ = now();
  idleAudio();
}

void SdlHost::warpMouse(int x, int y) {
  // Only a pointer that is over our window is moved; the user's pointer elsewhere is theirs.
  if (window_ == nullptr || SDL_GetMouseFocus() != window_) return;
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  if (!outputSize(outputWidth, outputHeight)) return;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  double ox = 0, oy = 0;
  screenToOutput(pictureRect(outputWidth, outputHeight, settings_.aspect), x, y, ox, oy);
  // SDL waits for the server to have moved it.
  x11_.showWaitingNow(now());
  SDL_WarpMouseInWindow(window_, static_cast<int>(ox * windowWidth / outputWidth),
                        static_cast<int>(oy * windowHeight / outputHeight));
}

void SdlHost::terminalWrite(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

// --- sound ---

bool SdlHost::openAudio() {
  if (audioTried_) return audio_ != 0;
  audioTried_ = true;
  if (settings_.volume == 0) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlHost::audioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio_ != 0) audioBufferSamples_ = have.samples;
  // Without a sound device the program goes on silently.
  return audio_ != 0;
}

void SdlHost::audioCallback(void* self, Uint8* stream, int bytes) {
  auto* host = static_cast<SdlHost*>(self);
  host->takenSamples_ = bytes / 2;
  host->takenAt_ = host->now();
  host->speaker_.render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2);
}

double SdlHost::soundPosition() {
  if (!openAudio()) return now();
  SDL_LockAudioDevice(audio_);
  // The device plays the buffer it took last from the moment it took it.
  const double taken = speaker_.position();
  const double playing = taken - static_cast<double>(takenSamples_) / SampleRate + (now() - takenAt_);
  SDL_UnlockAudioDevice(audio_);
  return std::min(taken, playing);
}

double SdlHost::soundLatency() {
  if (!openAudio()) return 0.0;
  // The buffer being played and the one taken next.
  return 2.0 * audioBufferSamples_ / SampleRate + AudioThreadAllowance;
}

double SdlHost::tone(double start, int frequency, double seconds) {
  if (!openAudio()) return start;
  SDL_LockAudioDevice(audio_);
  start = speaker_.place(start, frequency, seconds);
  SDL_UnlockAudioDevice(audio_);
  if (audioPaused_) {
    SDL_PauseAudioDevice(audio_, 0);
    audioPaused_ = false;
  }
  audioQuietSince_ = -1.0;
  // The pictures drawn so far are shown now, and those to come with their passes.
  lastSound_ = std::max(lastSound_, now() + (start + seconds - soundPosition()));
  x11_.showWaitingNow(now());
  return start;
}

void SdlHost::idleAudio() {
  if (audio_ == 0 || audioPaused_) return;
  SDL_LockAudioDevice(audio_);
  const bool quiet = speaker_.queuedSeconds() <= 0.0;
  SDL_UnlockAudioDevice(audio_);
  if (!quiet) {
    audioQuietSince_ = -1.0;
  } else if (audioQuietSince_ < 0.0) {
    audioQuietSince_ = now();
  } else if (now() - audioQuietSince_ > AudioIdleSeconds) {
    SDL_PauseAudioDevice(audio_, 1);
    audioPaused_ = true;
  }
}

}  // namespace glossomat
