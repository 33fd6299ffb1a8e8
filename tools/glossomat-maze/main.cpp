// glossomat-maze: maze maps <-> the edition's maze file, the level checks, level pictures.
#include <filesystem>
#include <iostream>

#include "common/glyph_art.h"
#include "common/maze_levels.h"
#include "common/tools_common.h"

namespace {

using namespace glossomat::tools;

constexpr const char* usage =
    "usage: glossomat-maze MAPS.txt -o OUT.gam     compile maze maps (every level is checked)\n"
    "       glossomat-maze IN.gam -o OUT.txt       write a maze file back as maps\n"
    "       glossomat-maze --check IN              check every level of maps or a maze file\n"
    "       glossomat-maze IN --pictures DIR --glyphs SET.FON [--prefix NAME]\n"
    "                                              one PNG per level: DIR/NAME1.png, ...\n";

// Only the ".GAM" extension, in any case, selects the binary maze decoder; every other file is
// parsed as text maps.
std::vector<MazeLevel> load(const std::string& path) {
  std::string bytes = readFile(path);
  if (upperExtension(path) == ".GAM") return decodeMazeFile(bytes, path);
  return parseMazeMaps(bytes, path);
}

// Every fault of every level; ToolError when there is any.
void check(const std::vector<MazeLevel>& levels, const std::string& path) {
  std::string report;
  // Levels are numbered from 1 in messages, so levels[0] is reported as "level 1".
  for (std::size_t n = 0; n < levels.size(); ++n) {
    std::string name = path + ": level " + std::to_string(n + 1);
    // Levels parsed from maps carry a positive source line, so their faults point at that line.
    // Levels decoded from a .gam file keep the plain "path: level N" name.
    if (levels[n].sourceLine > 0) name = where(path, levels[n].sourceLine) + "level " + std::to_string(n + 1);
    // All faults of all levels are gathered before anything is raised, so one run reports every
    // problem and not just the first.
    for (const std::string& fault : checkMazeLevel(levels[n])) report += "\n  " + name + ": " + fault;
  }
  // Each fault sits on its own indented line under one heading, and the whole list goes into a
  // single ToolError.
  if (!report.empty()) throw ToolError("broken levels:" + report);
}

constexpr const char* details =
    "options:\n"
    "  -o OUT            a maze file (.gam) or maps (any other name)\n"
    "  --check           check every level, write nothing\n"
    "  --pictures DIR    draw each level into DIR\n"
    "  --glyphs SET.FON  the glyph set to draw the cells with\n"
    "  --prefix NAME     the pictures' name before the level number (default level-)\n"
    "  -h, --help        this text\n"
    "  --version         the release number\n"
    "example:\n"
    "  glossomat-maze english.txt -o ENGLISCH.gam\n";

int run(int argc, char** argv) {
  Arguments args = parseArguments(argc, argv, {"-o", "--pictures", "--glyphs", "--prefix"}, {"--check"});
  const std::string* out = args.option("-o");
  const std::string* pictures = args.option("--pictures");
  // Some action is required: -o, --pictures or --check. An input with none of them fails like a
  // bad command line.
  if (args.inputs.size() != 1 || (!out && !pictures && !args.flag("--check"))) throw ToolError("");
  const std::string& in = args.inputs[0];
  std::vector<MazeLevel> levels = load(in);
  // Only a .gam output counts as compiling. Writing maps text, for example from a .gam input, does
  // not force the level check.
  bool compiling = out && upperExtension(*out) == ".GAM";
  // The check runs before any file is written, so broken levels stop both the maze file and the
  // pictures.
  if (args.flag("--check") || compiling) check(levels, in);
  if (out) writeFileAtomic(*out, compiling ? encodeMazeFile(levels) : formatMazeMaps(levels));
  if (pictures) {
    const std::string* glyphFile = args.option("--glyphs");
    // This test comes after -o has already been written, so a missing --glyphs still leaves that
    // output in place.
    if (!glyphFile) throw ToolError("--pictures needs --glyphs SET.FON to draw the cells with");
    GlyphSet glyphs = decodeGlyphFile(readFile(*glyphFile), *glyphFile);
    const std::string* prefix = args.option("--prefix");
    // Creates nested directories too, and succeeds when DIR already exists.
    std::filesystem::create_directories(*pictures);
    for (std::size_t n = 0; n < levels.size(); ++n) {
      // With no --prefix, the third level becomes DIR/level-3.png.
      std::filesystem::path png =
          std::filesystem::path(*pictures) /
          ((prefix ? *prefix : std::string("level-")) + std::to_string(n + 1) + ".png");
      // Doubled, and a little taller, like the screen's pixels on a 4:3 monitor.
      mazePicture(levels[n], glyphs).enlarged(2, 3).writePng(png);
    }
  }
  // The summary is printed only for a pure --check run. Reaching this point means check raised
  // nothing.
  if (args.flag("--check") && !out && !pictures)
    std::cout << in << ": " << levels.size() << " levels, all playable\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runTool({"glossomat-maze", usage, details}, run, argc, argv);
}
