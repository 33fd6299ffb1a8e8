// Glyph art <-> glyph-set file: every glyph keeps its pixels both ways.
#include "common/glyph_art.h"
#include "common/tools_common.h"
#include "harness/fuzz_target.h"

namespace glossomat::fuzz {
namespace {

using tools::GlyphSet;
using tools::ToolError;

// Compares glyphOrBlank of each index from 0 to GlyphCount - 1, stopping at the first difference.
bool samePixels(const GlyphSet& a, const GlyphSet& b) {
  for (int n = 0; n < tools::GlyphCount; ++n)
    if (tools::glyphOrBlank(a, n) != tools::glyphOrBlank(b, n)) return false;
  return true;
}

// Art that the parser refuses after formatting counts as a broken property, unlike refusals of the
// raw input, which only drop the input.
GlyphSet artAgain(const GlyphSet& set) {
  GlyphSet again;
  try {
    tools::parseGlyphArt(tools::formatGlyphArt(set), "formatted.txt", again);
  } catch (const ToolError& e) {
    require(false, std::string("formatted art is refused: ") + e.what());
  }
  return again;
}

void toolGlyphs(const std::uint8_t* data, std::size_t size) {
  // An empty input has no mode byte and is skipped.
  if (size == 0) return;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  GlyphSet set;
  // Bit 0 of the first byte chooses how the remaining bytes are read: set, as a glyph-set file,
  // clear, as glyph art.
  if ((data[0] & 1) != 0) {
    try {
      set = tools::decodeGlyphFile(bytes, "in.fon");
    } catch (const ToolError&) {
      return;
    }
  } else {
    try {
      tools::parseGlyphArt(bytes, "in.txt", set);
    } catch (const ToolError&) {
      return;
    }
  }
  // Whatever was read must encode to exactly GlyphFileBytes, decode again without error and keep
  // every glyph's pixels; formatting it as art and parsing that back must keep them too.
  const std::string file = tools::encodeGlyphFile(set);
  require(file.size() == static_cast<std::size_t>(tools::GlyphFileBytes),
          "an encoded glyph set has 22407 bytes");
  GlyphSet decoded;
  try {
    decoded = tools::decodeGlyphFile(file, "encoded.fon");
  } catch (const ToolError& e) {
    require(false, std::string("an encoded glyph set is refused: ") + e.what());
  }
  require(samePixels(decoded, set), "art -> file -> art changes pixels");
  require(samePixels(artAgain(set), set), "formatted art changes pixels");
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(tool_glyphs, glossomat::fuzz::toolGlyphs)
