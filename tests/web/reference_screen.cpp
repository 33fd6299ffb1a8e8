// Plays tests/web/scenario.txt on the headless host and writes the screen at every "shot" as
// raw RGBA (640x350x4 bytes, the driver's pointer drawn in as the hosts draw it) and as PNG,
// for the browser tests to compare the page's canvas with, and the tones played so far (one
// line each: start, frequency, seconds) for them to compare the page's sound with.
//   web_reference_screen SCENARIO DATA_DIR OUT_DIR
// The working folder starts as the page's does on a first visit: the sample lessons of the
// build, plus what the scenario imports.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/lesson_text.h"
#include "common/tools_common.h"
#include "editions/edition.h"
#include "host/headless/headless_host.h"
#include "host/web/dom_keys.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/presented_frame.h"
#include "web/german_keyboard.h"

namespace fs = std::filesystem;
using namespace glossomat;

namespace {

struct Step {
  std::string verb, argument;
};

std::vector<Step> readScenario(const fs::path& path) {
  std::ifstream in(path);
  std::vector<Step> steps;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto blank = line.find(' ');
    steps.push_back({line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)});
  }
  return steps;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void pressKey(HeadlessHost& host, const DomKeyEvent& event) {
  const DomKeyResult result = domKeyDown(event);
  for (const std::string& text : result.keyTexts) host.key(text);
  if (!result.typed.empty()) host.typeText(event.key);
}

// "Alt+KeyL", "Shift+Tab", "Enter": modifiers, then the DOM code.
void key(HeadlessHost& host, const std::string& name) {
  std::string code = name;
  DomKeyEvent event;
  for (std::size_t plus; (plus = code.find('+')) != std::string::npos; code.erase(0, plus + 1)) {
    const std::string modifier = code.substr(0, plus);
    event.alt |= modifier == "Alt";
    event.shift |= modifier == "Shift";
    event.ctrl |= modifier == "Ctrl";
  }
  event.code = code;
  // What a key of that place types when it is a letter: Alt combinations ask for it.
  const std::string letter =
      code.size() == 4 && code.rfind("Key", 0) == 0 ? std::string(1, code[3] + 32) : code;
  event.key = letter;
  pressKey(host, event);
}

void type(HeadlessHost& host, const std::string& utf8) {
  for (const GermanKey& k : germanKeys(utf8)) {
    DomKeyEvent event;
    event.code = k.code;
    event.key = k.key;
    event.shift = k.shift;
    pressKey(host, event);
  }
}

void writeShot(const Machine& machine, const HeadlessHost& host, const fs::path& out,
               const std::string& name) {
  PresentedFrame frame(&rgbaPixel);
  int first = 0, last = 0;
  frame.update(machine.screen, host.pointerVisible(), host.pointerX(), host.pointerY(), first, last);
  std::ofstream(out / (name + ".rgba"), std::ios::binary)
      .write(reinterpret_cast<const char*>(frame.data()),
             std::streamsize{Screen::Width} * Screen::Height * 4);
  HeadlessHost::savePng(machine.screen, out / (name + ".png"));
  std::ofstream tones(out / (name + ".tones"));
  tones.precision(9);
  for (const ToneRecord& t : host.tones()) tones << t.start << ' ' << t.frequency << ' ' << t.seconds << '\n';
}

// Runs the scenario from its start up to shot number `shot` (counted from 0) in a fresh
// folder; false when the scenario has no such shot.
bool playUntilShot(const std::vector<Step>& steps, const fs::path& scenarioDir, const fs::path& data,
                   const fs::path& out, int shot) {
  const fs::path work = fs::temp_directory_path() / ("glossomat-web-reference-" + std::to_string(shot));
  fs::remove_all(work);
  fs::create_directories(work);
  for (const auto& entry : fs::directory_iterator(data / "lessons" / "english")) fs::copy(entry.path(), work);

  int shotsSeen = 0;
  std::size_t i = 0;
  while (i < steps.size()) {
    HeadlessHost host;
    host.setExhaustTimeout(0.5);
    Machine machine(host, work, {data});
    std::string shotName;
    for (; i < steps.size(); ++i) {
      const Step& s = steps[i];
      if (s.verb == "import") {
        const fs::path source = scenarioDir / s.argument;
        const std::string name = tools::upperAscii(source.stem().string()) + ".VOC";
        std::ofstream(work / name, std::ios::binary)
            << tools::textToLesson(readAll(source), tools::LessonEdition::English, source.string(), name);
      } else if (s.verb == "key") {
        key(host, s.argument);
      } else if (s.verb == "type") {
        type(host, s.argument);
      } else if (s.verb == "click") {
        int x = 0, y = 0;
        std::istringstream(s.argument) >> x >> y;
        host.click(x, y);
      } else if (s.verb == "wait") {
        host.pause(std::stod(s.argument));
      } else if (s.verb == "shot" && shotsSeen++ == shot) {
        shotName = s.argument;
        break;
      } else if (s.verb == "restart") {
        ++i;
        break;
      }
    }
    const bool restarts = shotName.empty() && i < steps.size();
    try {
      runProgram(machine, englishEdition(), "");
      if (!shotName.empty()) throw std::runtime_error("the program ended before shot " + shotName);
    } catch (const ScriptExhausted&) {
      if (restarts) throw std::runtime_error("the program did not end before the scenario starts it again");
      if (!shotName.empty()) writeShot(machine, host, out, shotName);
      fs::remove_all(work);
      return !shotName.empty();
    }
  }
  fs::remove_all(work);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SCENARIO DATA_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  try {
    const fs::path scenario = argv[1];
    const std::vector<Step> steps = readScenario(scenario);
    fs::create_directories(argv[3]);
    int shots = 0;
    while (playUntilShot(steps, scenario.parent_path(), argv[2], argv[3], shots)) ++shots;
    std::printf("%d screens written to %s\n", shots, argv[3]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}
