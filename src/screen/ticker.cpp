#include "screen/ticker.h"

#include <string_view>

#include "frame/program.h"

namespace glossomat {

namespace {
constexpr int StripLeft = 16;
constexpr int StripRight = 627;  // the part that scrolls; new characters enter right of it
constexpr int LineRight = 639;   // the part that is saved and restored
constexpr int StripTop = 336;
constexpr int StripBottom = 349;
constexpr int ImageWords = 10001;
}  // namespace

void stepTicker(Program& program, int request) {
  TickerState& ticker = program.ticker;
  if (ticker.tickerText.empty()) return;
  // Start-up creates the buffer with the text; a program set up without it still ticks.
  if (ticker.savedLineImage.size() < ImageWords) ticker.savedLineImage.resize(ImageWords);
  Screen& screen = program.machine.screen;

  switch (request) {
    case TickerStep: {
      // The strip moves one pixel to the left (as grabbed and put back a pixel further left).
      screen.copyArea(StripLeft, StripTop, StripRight, StripBottom, StripLeft - 1, StripTop);
      if (++ticker.tickerStep > 8) ticker.tickerStep = 1;
      if (ticker.tickerStep == 1) {
        if (++ticker.tickerChar > static_cast<int>(ticker.tickerText.size())) ticker.tickerChar = 1;
        screen.locate(25, 78);
        screen.setColour(2);
        screen.print(
            std::string_view(ticker.tickerText).substr(static_cast<std::size_t>(ticker.tickerChar - 1), 1));
      }
      break;
    }
    case TickerSave:
      screen.grab(StripLeft, StripTop, LineRight, StripBottom, ticker.savedLineImage);
      break;
    case TickerRestore:
      screen.put(StripLeft, StripTop, ticker.savedLineImage, PutMode::Copy);
      break;
    default:
      break;
  }
}

}  // namespace glossomat
