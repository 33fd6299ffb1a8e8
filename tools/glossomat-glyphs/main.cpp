// glossomat-glyphs: glyph art <-> the edition's glyph-set file, and a sheet of all glyphs.
#include <iostream>

#include "common/glyph_art.h"
#include "common/glyph_icon.h"
#include "common/tools_common.h"

namespace {

using namespace glossomat::tools;

constexpr const char* usage =
    "usage: glossomat-glyphs ART.txt... -o OUT.FON     compile glyph art into a glyph-set file\n"
    "       glossomat-glyphs IN.FON -o OUT.txt         write a glyph-set file back as art\n"
    "       glossomat-glyphs IN... --sheet OUT.png     draw all 100 slots, enlarged and numbered\n"
    "       glossomat-glyphs IN... --icon OUT.png --slots N,N... --size PIXELS\n"
    "                                                  draw glyphs side by side as an icon\n";

constexpr const char* details =
    "options:\n"
    "  -o OUT           a glyph-set file (.FON) or glyph art (any other name)\n"
    "  --sheet OUT.png  a picture of all 100 slots\n"
    "  --icon OUT.png   a square icon with a transparent background, sharp pixels\n"
    "  --slots N,N...   the slots it shows, left to right\n"
    "  --size PIXELS    its width and height\n"
    "  -h, --help       this text\n"
    "  --version        the release number\n"
    "examples:\n"
    "  glossomat-glyphs common.txt cyrillic.txt -o RUSSISCH.FON\n"
    "  glossomat-glyphs common.txt flag.txt --icon icon48.png --slots 34,47 --size 48\n";

int run(int argc, char** argv) {
  Arguments args = parseArguments(argc, argv, {"-o", "--sheet", "--icon", "--slots", "--size"}, {});
  const std::string* out = args.option("-o");
  const std::string* sheet = args.option("--sheet");
  const std::string* icon = args.option("--icon");
  // An empty ToolError makes runTool print the usage text and exit with code 2.
  if (args.inputs.empty() || (!out && !sheet && !icon)) throw ToolError("");
  if (icon && (!args.option("--slots") || !args.option("--size")))
    throw UsageError("--icon needs --slots and --size");
  GlyphSet set;
  // The first input's extension decides the input kind for the whole command.
  bool fromFile = upperExtension(args.inputs[0]) == ".FON";
  if (fromFile) {
    if (args.inputs.size() != 1) throw ToolError("one glyph-set file at a time");
    set = decodeGlyphFile(readFile(args.inputs[0]), args.inputs[0]);
  } else {
    // Every art file is parsed into the one set, in command-line order.
    for (const std::string& in : args.inputs) parseGlyphArt(readFile(in), in, set);
  }
  if (out) {
    // The -o name's extension picks the format, so "-o out.txt" writes art and "-o OUT.FON" a
    // glyph-set file.
    if (upperExtension(*out) == ".FON")
      writeFileAtomic(*out, encodeGlyphFile(set));
    else
      writeFileAtomic(*out, formatGlyphArt(set));
  }
  // -o, --sheet and --icon may be given together; each is written from the same set.
  if (sheet) glyphSheet(set).writePng(*sheet);
  if (icon) {
    const std::string& size = *args.option("--size");
    // Allowing one to four digits keeps std::stoi from throwing or overflowing; "0" passes this
    // check.
    if (size.empty() || size.size() > 4 || size.find_first_not_of("0123456789") != std::string::npos)
      throw ToolError("--size is a number of pixels, not " + size);
    glyphIcon(set, parseSlotList(*args.option("--slots")), std::stoi(size)).writePng(*icon);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runTool({"glossomat-glyphs", usage, details}, run, argc, argv);
}
