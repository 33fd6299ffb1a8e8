#pragma once
// What the machine needs from the computer it runs on. The SDL host and the headless test
// host implement it; the machine never knows which one it has.
#include <string>
#include <string_view>

namespace glossomat {

class Screen;

// Where a host delivers input.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // A key that types no text: a control character (Enter, Esc, Backspace, Tab, Ctrl+letter)
  // or NUL followed by the scan code.
  virtual void keyTyped(std::string_view keyText) = 0;
  // The same key text typed again by the auto-repeat of a key held down. A sink that does
  // not tell the two apart takes it as typed.
  virtual void keyRepeated(std::string_view keyText) { keyTyped(keyText); }
  // One character of typed text as the keyboard layout made it, in Unicode, typed again by
  // the auto-repeat of a held key when repeated; the machine turns it into the program's key
  // text.
  virtual void textTyped(char32_t character, bool repeated) = 0;
  // Pointer position in screen pixels (0-639, 0-349) and the button bit set.
  virtual void mouseMoved(int x, int y) = 0;
  virtual void mouseButtons(int buttons) = 0;
  // The user closed the window.
  virtual void quitRequested() = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Switches to the graphics mode; false when there is no display.
  virtual bool openDisplay() = 0;
  // Why the last openDisplay() failed (the step and the display system's own reason), for
  // the terminal; empty when there is nothing to add.
  virtual std::string displayFailure() const { return {}; }
  // Back to the text mode: the window goes away.
  virtual void closeDisplay() = 0;

  // Delivers pending input events to the sink without waiting.
  virtual void pumpEvents(InputSink& sink) = 0;
  // Shows the screen (and, drawn over it, the driver's pointer when pointerVisible).
  virtual void present(const Screen& screen, bool pointerVisible, int pointerX, int pointerY) = 0;

  // How many paced passes the program runs per wake-up. A host whose wake-ups are costly (the
  // browser's) asks for more than one: the passes of a group then run back to back at the
  // group's last slot, so the passes per second stay the same with fewer wake-ups. Input
  // still ends a wait at its own slot.
  virtual int passesPerWake() const { return 1; }

  // Monotonic seconds; virtual time on the headless host.
  virtual double now() = 0;
  // Seconds since local midnight at now() == 0.
  virtual double timeOfDayAtStart() = 0;
  // Blocks until now() >= deadline or an input event arrives (which it delivers to the
  // sink). Never spins.
  virtual void waitUntil(double deadline, InputSink& sink) = 0;

  // The speaker's sound stream. Its times are stream time: seconds of sound the device has
  // taken from the stream, counted in samples (the device's clock, not now()). A host that
  // has no sound lets stream time follow now().
  // Stream time the device has played up to.
  virtual double soundPosition() = 0;
  // How far ahead of soundPosition() a sound must be placed to be played in full: the
  // buffers between the stream and the loudspeaker. The machine starts a sound after quiet
  // this far ahead (plus room for the program being woken up late), and counts a sound as
  // heard once the position is as close to its end.
  virtual double soundLatency() = 0;
  // Lays a tone (frequency 0: a rest) on the stream from stream time start on, sample-exact;
  // time between the end of the previous tone and start is silence. Returns the stream time
  // at which the tone starts: start itself, unless the device had already played past it.
  virtual double tone(double start, int frequency, double seconds) = 0;
  // Moves the system pointer (the driver's "set position").
  virtual void warpMouse(int x, int y) = 0;
  // Text-mode output, UTF-8.
  virtual void terminalWrite(std::string_view utf8) = 0;
};

}  // namespace glossomat
