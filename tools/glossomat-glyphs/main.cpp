// glossomat-glyphs: glyph art <-> the edition's glyph-set file, and a sheet of all glyphs.
#include <iostream>

#include "common/glyph_art.h"
#include "common/tools_common.h"

namespace {

using namespace glossomat::tools;

constexpr const char* usage =
    "usage: glossomat-glyphs ART.txt... -o OUT.FON     compile glyph art into a glyph-set file\n"
    "       glossomat-glyphs IN.FON -o OUT.txt         write a glyph-set file back as art\n"
    "       glossomat-glyphs IN... --sheet OUT.png     draw all 100 slots, enlarged and numbered\n";

int run(int argc, char** argv) {
  Arguments args = parseArguments(argc, argv, {"-o", "--sheet"}, {});
  const std::string* out = args.option("-o");
  const std::string* sheet = args.option("--sheet");
  if (args.inputs.empty() || (!out && !sheet)) throw ToolError("");
  GlyphSet set;
  bool fromFile = upperExtension(args.inputs[0]) == ".FON";
  if (fromFile) {
    if (args.inputs.size() != 1) throw ToolError("one glyph-set file at a time");
    set = decodeGlyphFile(readFile(args.inputs[0]), args.inputs[0]);
  } else {
    for (const std::string& in : args.inputs) parseGlyphArt(readFile(in), in, set);
  }
  if (out) {
    if (upperExtension(*out) == ".FON")
      writeFileAtomic(*out, encodeGlyphFile(set));
    else
      writeFileAtomic(*out, formatGlyphArt(set));
  }
  if (sheet) glyphSheet(set).writePng(*sheet);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runTool("glossomat-glyphs", usage, run, argc, argv);
}
