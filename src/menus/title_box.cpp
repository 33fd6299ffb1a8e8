#include "menus/title_box.h"

#include "frame/program.h"
#include "input/keys.h"
#include "screen/text_output.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {
constexpr int SaveWords = 14001;
}

void showTitleBox(Program& program) {
  Screen& screen = program.machine.screen;
  auto& save = program.main.screenSave;
  if (save.size() < SaveWords) save.resize(SaveWords);

  screen.grab(200, 176, 440, 260, save);
  screen.fillBox(204, 180, 432, 246, 0);
  drawTitledFrame(program, 208, 184, 224, 56, 7, std::string_view());
  screen.locate(14, 31);
  printColoured(program, "GLOSSOMAT", 3);

  program.helpTopic = 9;
  waitKeyOrClick(program);
  program.keyText.clear();
  program.keyCode = 0;
  program.helpTopic = 3;

  screen.put(200, 176, save, PutMode::Copy);
  // A key that came with the closing click or behind the closing key is not passed on.
  program.machine.inkey();
  program.keyText.clear();
}

}  // namespace glossomat
