#pragma once
// The glyph table: 100 slots of 112 words, each an 8x14 image, loaded from the edition's
// glyph-set file and drawn where the character set has nothing suitable.
#include "frame/program.h"
#include "platform/image.h"

namespace glossomat {

constexpr int GlyphSlots = 100;
constexpr int GlyphSlotWords = 112;
constexpr int GlyphFileBytes = 22407;

// The word of glyphTable at which slot n starts.
constexpr int glyphSlotStart(int n) {
  return n * GlyphSlotWords;
}

// Sets the text colour to 8 and fills every slot with a blank 8x14 glyph grabbed from the
// freshly cleared screen.
void prepareGlyphSlots(Program& program);

// Loads languageWord + ".FON" into the slots. Returns true when start-up may go on; false
// when a message has been shown and a key awaited, and the program must end.
bool loadGlyphSet(Program& program);

// Puts glyph n (0-99) with its top-left corner at (x, y).
void drawGlyph(Program& program, int n, int x, int y, PutMode mode);

}  // namespace glossomat
