// The browser edition's entry: the page's address plays the command line's role
// (?edition=english|russian&lesson=NAME.VOC&volume=0-100). It runs in the program's worker
// (web/program.js), which has mounted the working folder from the browser's storage at
// /work/<edition> and preloaded the data files into /data before this runs.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "editions/edition.h"
#include "host/web/web_host.h"
#include "platform/cp437.h"
#include "platform/machine.h"

namespace {

EM_JS(char*, pageParameter, (const char* name), {
  const value = Module.page.parameter(UTF8ToString(name));
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});
EM_JS(void, pageSaveFiles, (), { Module.page.saveFiles(); });
EM_JS(void, pageEnded, (int code), { Module.page.ended(code); });

std::string parameter(const char* name) {
  char* value = pageParameter(name);
  std::string text(value);
  std::free(value);
  return text;
}

}  // namespace

int main() {
  using namespace glossomat;
  const bool russian = parameter("edition") == "russian";
  const Edition& edition = russian ? russianEdition() : englishEdition();
  // The volume in percent; anything but a number leaves it at full volume.
  const std::string volume = parameter("volume");
  const bool number =
      !volume.empty() && volume.size() <= 3 && volume.find_first_not_of("0123456789") == volume.npos;
  WebHost host(number ? std::atoi(volume.c_str()) : 100);
  Machine machine(host, russian ? "/work/russian" : "/work/english", {"/data"});
  // Statistics, lessons and the keyboard map go back to the browser's storage as soon as
  // they are written, so a tab closed right after a save keeps it.
  machine.files.setChangeListener([] { pageSaveFiles(); });
  const int code = runProgram(machine, edition, cp437FromArgument(parameter("lesson")));
  pageEnded(code);
  return code;
}
