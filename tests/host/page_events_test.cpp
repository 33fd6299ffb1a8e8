#include "host/web/page_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glossomat {
namespace {

struct Recorded : InputSink {
  void keyTyped(std::string_view k) override { log.push_back("key " + hex(k)); }
  void keyRepeated(std::string_view k) override { log.push_back("repeated key " + hex(k)); }
  void textTyped(char32_t c, bool repeated) override {
    log.push_back(std::string(repeated ? "repeated " : "") + "text U+" + std::to_string(c));
  }
  void mouseMoved(int x, int y) override {
    log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void mouseButtons(int b) override { log.push_back("buttons " + std::to_string(b)); }
  void quitRequested() override { log.push_back("quit"); }
  static std::string hex(std::string_view k) {
    std::string text;
    for (const char c : k) text += std::to_string(static_cast<unsigned char>(c)) + ";";
    return text;
  }
  std::vector<std::string> log;
};

// The page's events as web/page.js queues them reach the program as the desktop window's do,
// a held key's auto-repeat included (a wait for a fresh press ignores it).
TEST(PageEvents, ThePagesEventsReachTheSink) {
  struct Case {
    int kind;
    std::array<int, 4> values;
    const char* expected;
  };
  const Case cases[] = {
      {PageKey, {1, 13, 0, 0}, "key 13;"},
      {PageKey, {2, 0, 72, 0}, "key 0;72;"},
      {PageKey, {2, 0, 72, 1}, "repeated key 0;72;"},
      {PageKey, {9, 0, 80, 0}, "key 0;80;"},  // a length out of range is cut to the two bytes
      {PageText, {0xE4, 0, 0, 0}, "text U+228"},
      {PageText, {0x434, 0, 0, 1}, "repeated text U+1076"},
      {PageMove, {12, 34, 0, 0}, "move 12,34"},
      {PageButtons, {2, 0, 0, 0}, "buttons 2"},
      {PageQuit, {0, 0, 0, 0}, "quit"},
  };
  for (const Case& c : cases) {
    Recorded sink;
    EXPECT_TRUE(deliverPageEvent(c.kind, c.values, sink)) << c.expected;
    EXPECT_EQ(sink.log, std::vector<std::string>{c.expected});
  }
  Recorded sink;
  EXPECT_FALSE(deliverPageEvent(NoPageEvent, {}, sink));
  EXPECT_FALSE(deliverPageEvent(42, {}, sink));
  EXPECT_TRUE(sink.log.empty());
}

}  // namespace
}  // namespace glossomat
