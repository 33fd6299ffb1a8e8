#pragma once
// Application icons drawn from glyph art: glyphs side by side, enlarged with sharp pixels.
#include <vector>

#include "common/ega_picture.h"
#include "common/glyph_art.h"

namespace glossomat::tools {

// The glyphs of the slots side by side, each pixel a square of the largest whole size that
// lets them fit a size x size picture, centred in it. The picture around them and the
// colour-0 pixels reached from its edge are transparent; enclosed colour-0 pixels (eyes)
// stay black. ToolError when the glyphs do not fit or a slot is out of range.
EgaPicture glyphIcon(const GlyphSet& set, const std::vector<int>& slots, int size);

// "34,47" -> {34, 47}; ToolError for anything else.
std::vector<int> parseSlotList(const std::string& text);

}  // namespace glossomat::tools
