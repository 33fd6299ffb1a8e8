/*
 * Serves as a scripted test host driven by virtual time. The script methods append events to a
 * queue. Each waitUntil moves now_ forward and then lets deliverNext hand at most one event to the
 * sink, holding events back while a scripted pause runs. Once the queue is empty and no pause is
 * pending, exhaustedSince_ records when that happened, and a later wait that ends more than
 * exhaustTimeout_ after it throws ScriptExhausted. Tones are logged back to back on the virtual
 * clock, and savePng turns the palette-indexed screen into an RGB file.
 */
#include "host/headless/headless_host.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace glossomat {

HeadlessHost::HeadlessHost(double timeOfDay) : timeOfDay_(timeOfDay) {}

// --- the script ---

void HeadlessHost::push(Event event) {
  script_.push_back(std::move(event));
  // Adding an event clears the exhaust clock, so a script extended after it ran dry gets a fresh
  // timeout.
  exhaustedSince_ = -1.0;
}

void HeadlessHost::key(std::string_view keyText) {
  Event e(Event::Kind::Key);
  e.keyText = std::string(keyText);
  push(std::move(e));
}

void HeadlessHost::keyRepeat(std::string_view keyText) {
  Event e(Event::Kind::Key);
  e.keyText = std::string(keyText);
  e.repeat = true;
  push(std::move(e));
}

void HeadlessHost::type(std::string_view text) {
  // Each byte is its own Key event, so the program receives one per idle wait.
  for (char c : text) key(std::string_view(&c, 1));
}

void HeadlessHost::typeAtOnce(std::string_view text) {
  Event e(Event::Kind::Keys);
  e.keyText = std::string(text);
  push(std::move(e));
}

void HeadlessHost::typeText(std::string_view utf8) {
  // The loop has no step of its own: decodeUtf8 moves i past each character. Bad input throws
  // instead of being skipped.
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> c = decodeUtf8(utf8, i);
    if (!c) throw std::invalid_argument("typeText: malformed UTF-8 in the script");
    Event e(Event::Kind::Text);
    e.character = *c;
    push(std::move(e));
  }
}

void HeadlessHost::extendedKey(int scanCode) {
  // For example, extendedKey(59) yields the two bytes NUL and 59, which is F1.
  const char text[2] = {'\0', static_cast<char>(scanCode)};
  key(std::string_view(text, 2));
}

void HeadlessHost::mouseMove(int x, int y) {
  Event e(Event::Kind::Move);
  e.x = x;
  e.y = y;
  push(std::move(e));
}

void HeadlessHost::mouseDown(int buttons) {
  Event e(Event::Kind::Buttons);
  e.buttons = buttons;
  push(std::move(e));
}

void HeadlessHost::mouseUp() {
  mouseDown(0);
}

void HeadlessHost::click(int x, int y, int buttons) {
  mouseMove(x, y);
  mouseDown(buttons);
  mouseUp();
}

void HeadlessHost::pause(double seconds) {
  Event e(Event::Kind::Pause);
  e.seconds = seconds;
  push(std::move(e));
}

void HeadlessHost::closeWindow() {
  push(Event(Event::Kind::Close));
}

void HeadlessHost::typeAhead(std::string_view keyText) {
  typeAhead_.emplace_back(keyText);
}

// --- Host ---

bool HeadlessHost::openDisplay() {
  displayOpen_ = displayAvailable_;
  return displayAvailable_;
}

void HeadlessHost::closeDisplay() {
  displayOpen_ = false;
}

void HeadlessHost::pumpEvents(InputSink& sink) {
  // Type-ahead keys are handed over on the first pump and then dropped, so each arrives exactly
  // once.
  for (const std::string& k : typeAhead_) sink.keyTyped(k);
  typeAhead_.clear();
}

void HeadlessHost::present(const Screen&, bool pointerVisible, int pointerX, int pointerY) {
  ++presents_;
  pointerVisible_ = pointerVisible;
  pointerX_ = pointerX;
  pointerY_ = pointerY;
}

void HeadlessHost::waitUntil(double deadline, InputSink& sink) {
  // When a wait begins with nothing scripted, no pause pending and the clock not yet running, the
  // exhaust clock starts now.
  if (script_.empty() && pauseUntil_ < 0.0 && exhaustedSince_ < 0.0) exhaustedSince_ = now_;
  if (deadline > now_) {
    ++wakeUps_;
    // A host that wakes the program for groups of passes wakes it as soon as input comes, as
    // the browser does; for the others the script's input arrives at the end of a wait.
    const bool inputDue = passesPerWake_ > 1 && !script_.empty() && pauseUntil_ < deadline;
    // With several passes per wake and events queued, time jumps only to the pause end. Example:
    // now 1.0, pause until 2.0, deadline 2.5 gives now 2.0. With no pause (-1), now stays 1.0.
    now_ = inputDue ? std::max(now_, pauseUntil_) : deadline;
    // The late wake-ups are added in turn and repeat. For {0.01, 0.02}, successive waits run 0.01,
    // 0.02, then 0.01 late.
    if (!lateWakeUps_.empty()) now_ += lateWakeUps_[nextLateWakeUp_++ % lateWakeUps_.size()];
  }
  deliverNext(sink);
  // The exhaust check is reached only when neither events nor a pause remain.
  if (!script_.empty() || pauseUntil_ >= 0.0) return;
  if (exhaustedSince_ < 0.0) {
    exhaustedSince_ = now_;
  } else if (now_ - exhaustedSince_ > exhaustTimeout_) {
    char message[200];
    std::snprintf(message, sizeof message,
                  "the input script ran out at virtual time %.3f s and the program was still waiting for "
                  "input at %.3f s",
                  exhaustedSince_, now_);
    throw ScriptExhausted(message);
  }
}

void HeadlessHost::deliverNext(InputSink& sink) {
  if (pauseUntil_ >= 0.0) {
    if (now_ < pauseUntil_) return;
    pauseUntil_ = -1.0;
  }
  while (!script_.empty()) {
    Event e = std::move(script_.front());
    script_.pop_front();
    switch (e.kind) {
      case Event::Kind::Pause:
        // This is false for zero or negative lengths, and for lengths too small to change now_, so
        // such pauses are skipped.
        if (now_ + e.seconds > now_) {
          pauseUntil_ = now_ + e.seconds;
          return;
        }
        continue;  // a pause of no length holds nothing back
      case Event::Kind::Key:
        if (e.repeat)
          sink.keyRepeated(e.keyText);
        else
          sink.keyTyped(e.keyText);
        break;
      case Event::Kind::Keys:
        for (char c : e.keyText) sink.keyTyped(std::string_view(&c, 1));
        break;
      case Event::Kind::Text:
        sink.textTyped(e.character, false);
        break;
      case Event::Kind::Move:
        mouseX_ = e.x;
        mouseY_ = e.y;
        sink.mouseMoved(e.x, e.y);
        break;
      case Event::Kind::Buttons:
        sink.mouseButtons(e.buttons);
        break;
      case Event::Kind::Close:
        sink.quitRequested();
        break;
    }
    // The exhaust clock starts when the last event is delivered. The return hands over a single
    // event per call.
    if (script_.empty() && pauseUntil_ < 0.0) exhaustedSince_ = now_;
    return;
  }
}

double HeadlessHost::tone(double start, int frequency, double seconds) {
  // The device cannot play what it has already passed; nor can a tone overlap the one before.
  if (start < now_) start = now_;
  // Example: the last tone starts at 1.0 for 0.5 s, and a request for 1.2 is moved to 1.5. The
  // adjusted start is returned to the caller.
  if (!tones_.empty()) start = std::max(start, tones_.back().start + tones_.back().seconds);
  tones_.push_back(ToneRecord{start, frequency, seconds});
  return start;
}

void HeadlessHost::warpMouse(int x, int y) {
  ++warps_;
  mouseX_ = x;
  mouseY_ = y;
}

void HeadlessHost::terminalWrite(std::string_view utf8) {
  terminal_.append(utf8);
}

// --- snapshots ---

bool HeadlessHost::savePng(const Screen& screen, const std::filesystem::path& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(Screen::Width) * 3);
  // libpng jumps back here on a write error. The structs are freed, the unique_ptr closes the
  // file, and false is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, Screen::Width, Screen::Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::uint32_t rgb[16];
  // The 16 attribute colours are looked up once. Each pixel's low four bits select one of them.
  for (int a = 0; a < 16; ++a) rgb[a] = screen.attributeRgb(a);
  const std::uint8_t* pixels = screen.pixels();
  for (int y = 0; y < Screen::Height; ++y) {
    for (int x = 0; x < Screen::Width; ++x) {
      const std::uint32_t c = rgb[pixels[y * Screen::Width + x] & 15];
      // Each colour is 0xRRGGBB and is split into its three bytes, most significant first.
      row[x * 3] = static_cast<png_byte>(c >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(c >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(c);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The flush reports whether the buffered rows reached the file.
  return std::fflush(file.get()) == 0;
}

}  // namespace glossomat
