/*
 * Hands one queued page event to the sink. A key event rebuilds its key text of up to two bytes
 * from the values, and a text event passes a Unicode character.
 */
#include "host/web/page_events.h"

#include <algorithm>
#include <string_view>

namespace glossomat {

bool deliverPageEvent(int kind, const std::array<int, 4>& values, InputSink& sink) {
  const bool repeated = values[RepeatedValue] != 0;
  switch (kind) {
    case PageKey: {
      const char bytes[2] = {static_cast<char>(values[1]), static_cast<char>(values[2])};
      // The length is clamped to 0..2, so a bad count never reads past bytes.
      const std::string_view text(bytes, static_cast<std::size_t>(std::clamp(values[0], 0, 2)));
      if (repeated)
        sink.keyRepeated(text);
      else
        sink.keyTyped(text);
      return true;
    }
    case PageText:
      sink.textTyped(static_cast<char32_t>(values[0]), repeated);
      return true;
    case PageMove:
      sink.mouseMoved(values[0], values[1]);
      return true;
    case PageButtons:
      sink.mouseButtons(values[0]);
      return true;
    case PageQuit:
      sink.quitRequested();
      return true;
    default:
      return false;
  }
}

}  // namespace glossomat
