#pragma once
// The input events the page (web/page.js) queues for the program, as it hands them over: a
// kind and four values. Pure: it runs and is tested without a browser.
#include <array>

#include "platform/host.h"

namespace glossomat {

enum PageEventKind {
  NoPageEvent = 0,
  PageKey = 1,      // key text length (1 or 2), its bytes, repeated
  PageMove = 2,     // x, y in screen pixels
  PageButtons = 3,  // the button bit set
  PageQuit = 4,     // the page is left
  PageText = 5,     // a typed character in Unicode, -, -, repeated
};

// The last value of a key or text event: set when the browser marks the keydown as the
// auto-repeat of a held key (its `repeat`).
constexpr int RepeatedValue = 3;

// Hands one event to the sink; false for NoPageEvent and kinds it does not know.
bool deliverPageEvent(int kind, const std::array<int, 4>& values, InputSink& sink);

}  // namespace glossomat
