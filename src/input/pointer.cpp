#include "input/pointer.h"

#include <algorithm>
#include <cmath>

#include "frame/mouse.h"
#include "input/keys.h"
#include "screen/glyph_set.h"
#include "screen/ticker.h"

namespace glossomat {

namespace {

constexpr int MinX = 1, MaxX = 620;  // the 9 x 15 saved rectangle stays on the screen
constexpr int MinY = 1, MaxY = 320;
constexpr double IdleSeconds = 120.0;

constexpr int FigureGlyph = 39;
constexpr int MaskGlyph = 44;
constexpr int BlinkGlyphs[] = {39, 40, 41, 42, 42, 41, 40, 39};
constexpr int FrightGlyph = 43;

constexpr int DimmedColour = 32;  // EGA dark red
constexpr int TickerGreen = 2;

struct Position {
  int x, y;
};

// Every call starts here: the mouse is kept where the figure's rectangle fits.
Position clampedMouse(Program& program) {
  const Position p{std::clamp(mouseX(program), MinX, MaxX), std::clamp(mouseY(program), MinY, MaxY)};
  setMousePosition(program, p.x, p.y);
  return p;
}

// Figure positions may be fractional during the hops; the screen takes them rounded.
int pixel(float v) {
  return static_cast<int>(std::lrint(v));
}

void saveUnder(Program& program, int x, int y) {
  program.machine.screen.grab(x, y, x + 8, y + 14, program.pointer.pointerSave);
}

void restoreUnder(Program& program, int x, int y) {
  program.machine.screen.put(x, y, program.pointer.pointerSave, PutMode::Copy);
}

// The idle animation: the figure looks about, blinks and hops to the left edge, then the
// screen dims until the mouse moves or a key comes. It runs inside the call.
class IdleAnimation {
 public:
  explicit IdleAnimation(Program& program) : program_(program), machine_(program.machine) {}

  void run() {
    const Position start = clampedMouse(program_);
    mx_ = start.x;
    my_ = start.y;
    machine_.playMusic("mb");  // the tones must not hold the animation up
    fx_ = static_cast<float>(mx_);
    fy_ = static_cast<float>(my_);
    PointerState& p = program_.pointer;
    if (p.pointerShown == 1) {
      p.pointerShown = 0;
      restoreUnder(program_, p.pointerX, p.pointerY);
    }
    saveUnder(program_, figureX(), figureY());

    if (!runSequences()) {
      if (p.pointerX > 0 && p.pointerY > 0) restoreUnder(program_, p.pointerX, p.pointerY);
      saveUnder(program_, figureX(), figureY());
      if (!blinkAndHop()) dim();
    }
    finish();
  }

 private:
  int figureX() const { return pixel(fx_); }
  int figureY() const { return pixel(fy_); }

  bool moved() { return mouseX(program_) != mx_ || mouseY(program_) != my_; }

  // A waiting key stops the animation and is used up by it.
  bool keyPressed() {
    if (!machine_.keyWaiting()) return false;
    machine_.inkey();
    return true;
  }

  bool stopRequested() { return moved() || keyPressed(); }

  void wait(double seconds) { waitSeconds(program_, seconds); }
  void show(int glyph, PutMode mode) { drawGlyph(program_, glyph, figureX(), figureY(), mode); }
  void restore() { restoreUnder(program_, figureX(), figureY()); }

  // True when the animation is to end: the sequences look at movement and at the "!" that
  // the looking-about sequence leaves when it was stopped.
  bool runSequences() {
    sequenceA();
    if (moved() || program_.keyText == "!") return true;
    sequenceB();
    if (moved() || program_.keyText == "!") return true;
    sequenceA();
    return moved() || program_.keyText == "!";
  }

  void sequenceA() {
    show(38, PutMode::Or);
    wait(0.1);
    restore();
    show(37, PutMode::Or);
    wait(0.1);
    restore();
    show(34, PutMode::Or);
    machine_.tone(1200, 0.1);
    machine_.tone(1800, 0.1);
    wait(0.5);
    restore();
  }

  void sequenceB() {
    struct Look {
      int glyph;
      double seconds;
    };
    static constexpr Look looks[] = {{36, 1.0}, {35, 1.0}, {34, 2.0}};
    for (const Look& look : looks) {
      if (stopRequested()) {
        program_.keyText = "!";
        return;
      }
      show(look.glyph, PutMode::Or);
      wait(look.seconds);
      restore();
    }
    if (stopRequested()) {
      program_.keyText = "!";
      return;
    }
    show(FrightGlyph, PutMode::Or);  // stays: the next sequence's restores take it away
    wait(0.3);
  }

  // Rounds of blinking and one hop of 80 pixels to the left each. True when stopped.
  bool blinkAndHop() {
    PointerState& p = program_.pointer;
    for (int counter = p.pointerX; counter >= 1; counter -= 10) {
      for (int frame = 0; frame < 8; ++frame) {
        restore();
        saveUnder(program_, figureX(), figureY());
        if (stopRequested()) return true;
        show(BlinkGlyphs[frame], PutMode::Xor);
        if (frame >= 4) setFigure(fx_, fy_);
        wait(0.03);
      }
      int steps = 0;
      for (float t = 0.0f; t <= 3.0f && steps < 11; t += 0.3f, ++steps) {
        const float h = 20.0f * std::sin(t);
        restoreUnder(program_, p.pointerX, p.pointerY);
        if (stopRequested()) return true;
        const float y = fy_ - h;
        if (y > 330.0f || y < 4.0f) break;
        saveUnder(program_, figureX(), pixel(y));
        drawGlyph(program_, FigureGlyph, figureX(), pixel(y), PutMode::Xor);
        setFigure(fx_, y);
        fx_ -= 8.0f;
        if (fx_ < 10.0f) break;
        wait(0.03);
      }
      if (fx_ < 10.0f || fy_ < 10.0f) {
        restoreUnder(program_, p.pointerX, p.pointerY);
        return false;
      }
      fx_ = lastX_;
      fy_ = lastY_;
      machine_.tone(200, 0.4);
      machine_.tone(400, 0.2);
    }
    return false;
  }

  // Where the figure was last drawn; the pointer state keeps it in whole pixels.
  void setFigure(float x, float y) {
    lastX_ = x;
    lastY_ = y;
    program_.pointer.pointerX = pixel(x);
    program_.pointer.pointerY = pixel(y);
  }

  // Only green (the ticker) stays bright on the dimmed screen.
  void dim() {
    Screen& s = machine_.screen;
    for (int attribute = 1; attribute <= 15; ++attribute) s.setPalette(attribute, DimmedColour);
    s.setPalette(TickerGreen, TickerGreen);
    while (!moved() && machine_.inkey().empty()) stepTicker(program_, TickerStep);
    s.resetPalette();
  }

  void finish() {
    setMousePosition(program_, fx_, fy_);
    program_.pointer.pointerX = 0;
    program_.pointer.pointerY = 0;
    program_.pointer.lastPointerMove = machine_.timer();
  }

  Program& program_;
  Machine& machine_;
  int mx_ = 0, my_ = 0;
  float fx_ = 0.0f, fy_ = 0.0f;
  float lastX_ = 0.0f, lastY_ = 0.0f;
};

void track(Program& program, Position at) {
  PointerState& p = program.pointer;
  // One clock reading per call: a second one with no input read in between would cost the
  // calling loop a paced pass.
  const double now = program.machine.timer();
  if (p.lastPointerMove > 0 && now > p.lastPointerMove + IdleSeconds) {
    IdleAnimation(program).run();
    return;
  }
  if (at.x == p.pointerX && at.y == p.pointerY) return;
  if (p.pointerX == 0 || p.pointerY == 0) {
    p.pointerX = at.x;
    p.pointerY = at.y;
    saveUnder(program, at.x, at.y);
  }
  restoreUnder(program, p.pointerX, p.pointerY);
  saveUnder(program, at.x, at.y);
  drawGlyph(program, MaskGlyph, at.x, at.y, PutMode::And);
  drawGlyph(program, FigureGlyph, at.x, at.y, PutMode::Xor);
  p.pointerX = at.x;
  p.pointerY = at.y;
  p.pointerShown = 1;
  p.lastPointerMove = now;
}

}  // namespace

void updatePointer(Program& program, int request) {
  const Position at = clampedMouse(program);
  switch (request) {
    case pointerRequest::Track:
      track(program, at);
      break;
    case pointerRequest::Hide: {
      PointerState& p = program.pointer;
      if (p.pointerShown == 1) {
        p.pointerShown = 0;
        restoreUnder(program, p.pointerX, p.pointerY);
      }
      p.pointerX = 0;
      p.pointerY = 0;
      break;
    }
    case pointerRequest::Animate:
      IdleAnimation(program).run();
      break;
    default:
      break;
  }
}

}  // namespace glossomat
