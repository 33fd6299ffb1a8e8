#include "host/headless/headless_host.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/temp_dir.h"

namespace glossomat {
namespace {

// Records what the host delivers, with the virtual time of each delivery.
struct Recorder : InputSink {
  explicit Recorder(HeadlessHost& h) : host(h) {}
  void keyTyped(std::string_view k) override { log.push_back({"key " + std::string(k), host.now()}); }
  void textTyped(char32_t c, bool) override { log.push_back({"text U+" + std::to_string(c), host.now()}); }
  void mouseMoved(int x, int y) override {
    log.push_back({"move " + std::to_string(x) + "," + std::to_string(y), host.now()});
  }
  void mouseButtons(int b) override { log.push_back({"buttons " + std::to_string(b), host.now()}); }
  void quitRequested() override { log.push_back({"quit", host.now()}); }
  struct Entry {
    std::string what;
    double at;
  };
  HeadlessHost& host;
  std::vector<Entry> log;
};

TEST(HeadlessHost, ScriptEventsGoOutOnePerWaitAndPausesHoldBackTheRest) {
  HeadlessHost host;
  Recorder sink(host);
  host.typeAhead("t");
  host.key("a");
  host.click(10, 20, 2);
  host.pause(1.0);
  host.key("b");
  host.typeAtOnce("xy");
  host.typeText("д");  // text reaches the sink in Unicode
  host.closeWindow();

  host.pumpEvents(sink);  // only the typed-ahead key
  host.pumpEvents(sink);
  ASSERT_EQ(sink.log.size(), 1u);
  EXPECT_EQ(sink.log[0].what, "key t");

  for (int i = 1; i <= 200 && !host.scriptDone(); ++i) host.waitUntil(i * 0.1, sink);
  std::vector<std::string> order;
  for (auto& e : sink.log) order.push_back(e.what);
  EXPECT_EQ(order, (std::vector<std::string>{"key t", "key a", "move 10,20", "buttons 2", "buttons 0",
                                             "key b", "key x", "key y", "text U+1076", "quit"}));
  // Each wait advanced time to its deadline and delivered one event; the pause began in the
  // wait that reached 0.5 s, so "b" went out in the one that reached 1.5 s.
  EXPECT_DOUBLE_EQ(sink.log[1].at, 0.1);
  EXPECT_DOUBLE_EQ(sink.log[4].at, 0.4);
  EXPECT_NEAR(sink.log[5].at, 1.5, 1e-9);
  EXPECT_NEAR(sink.log[6].at, 1.6, 1e-9);
  EXPECT_NEAR(sink.log[7].at, 1.6, 1e-9);  // typed at once: both in one wait
  EXPECT_NEAR(sink.log[8].at, 1.7, 1e-9);
  EXPECT_NEAR(sink.log[9].at, 1.8, 1e-9);
  EXPECT_EQ(host.mouseX(), 10);
  EXPECT_EQ(host.mouseY(), 20);
}

TEST(HeadlessHost, WaitingPastTheEndOfTheScriptThrows) {
  HeadlessHost host;
  Recorder sink(host);
  host.setExhaustTimeout(2.0);
  host.key("a");
  host.waitUntil(1.0, sink);  // delivers "a": the script runs out at 1 s
  host.waitUntil(3.0, sink);  // waited 2 s: still allowed
  try {
    host.waitUntil(3.5, sink);
    FAIL() << "expected ScriptExhausted";
  } catch (const ScriptExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("1.000"), std::string::npos) << e.what();
  }
  // New script events give the program time again.
  host.key("b");
  EXPECT_NO_THROW(host.waitUntil(4.0, sink));
  EXPECT_NO_THROW(host.waitUntil(5.5, sink));
}

TEST(HeadlessHost, SavesTheScreenWithItsPaletteAsPng) {
  TempDir dir;
  Screen screen;
  screen.clear();
  screen.resetPalette();
  screen.fillBox(0, 0, 9, 9, 4);
  const auto path = dir.path() / "shot.png";
  ASSERT_TRUE(HeadlessHost::savePng(screen, path));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  auto pixel = [&](int x, int y) {
    const unsigned char* p = &rgb[(y * 640 + x) * 3];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  };
  EXPECT_EQ(pixel(9, 9), screen.attributeRgb(4));
  EXPECT_EQ(pixel(10, 9), screen.attributeRgb(0));
  EXPECT_NE(screen.attributeRgb(4), screen.attributeRgb(0));
  EXPECT_FALSE(HeadlessHost::savePng(screen, dir.path() / "missing" / "shot.png"));
}

}  // namespace
}  // namespace glossomat
