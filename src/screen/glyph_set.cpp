#include "screen/glyph_set.h"

#include <span>

#include "frame/trap.h"
#include "platform/cp437.h"

namespace glossomat {

namespace {

std::span<Word> slot(Program& program, int n) {
  return std::span<Word>(program.glyphTable)
      .subspan(static_cast<std::size_t>(glyphSlotStart(n)), GlyphSlotWords);
}

// A failed load shows its message and waits for a key; the caller then ends the program.
void failWith(Program& program, std::string_view message, bool bell) {
  Machine& m = program.machine;
  m.screen.print(message);
  m.screen.newLine();
  if (bell) m.beep();
  m.waitKey();
}

}  // namespace

void prepareGlyphSlots(Program& program) {
  Screen& screen = program.machine.screen;
  screen.setColour(8);
  // The screen has just been cleared, so every slot gets a valid blank 8x14 image and a
  // failed load below still leaves drawable glyphs.
  for (int n = 0; n < GlyphSlots; ++n) screen.grab(1, 1, 8, 14, slot(program, n));
}

bool loadGlyphSet(Program& program) {
  Machine& m = program.machine;
  const std::string name = program.languageWord + ".FON";

  armTrap(program);
  m.files.closeAll();
  trap(program, m.files.open(1, name, FileMode::Input));
  if (program.errorFlag != 0) {
    failWith(program, "Zeichensatz nicht gefunden!", true);
    return false;
  }
  if (m.files.length(1) != GlyphFileBytes) {
    m.files.close(1);
    failWith(program, cp437("Zeichensatz nicht zulässig!"), true);
    return false;
  }
  m.files.close(1);
  disarmTrap(program);

  armTrap(program);
  trap(program, m.files.loadImage(name, program.glyphTable));
  disarmTrap(program);
  if (program.errorFlag != 0 && program.errorFlag != fileError::FileNotFound) {
    failWith(program, "An error has occurred.", false);
    return false;
  }
  return true;
}

void drawGlyph(Program& program, int n, int x, int y, PutMode mode) {
  // Only the 100 slots hold glyphs; anything else would read past them.
  if (n < 0 || n >= GlyphSlots) return;
  // The image is read from the slot's first word on, as far as its header says.
  auto image = std::span<const Word>(program.glyphTable).subspan(static_cast<std::size_t>(glyphSlotStart(n)));
  program.machine.screen.put(x, y, image, mode);
}

}  // namespace glossomat
