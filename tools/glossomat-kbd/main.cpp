// glossomat-kbd: readable keyboard map <-> the Russian edition's 256-byte keyboard map file.
#include "common/keyboard_map.h"
#include "common/tools_common.h"

namespace {

using namespace glossomat::tools;

constexpr const char* usage =
    "usage: glossomat-kbd SOURCE.txt -o OUT.kbd    compile a keyboard map\n"
    "       glossomat-kbd IN.kbd -o OUT.txt        write a keyboard map back as source\n";

constexpr const char* details =
    "options:\n"
    "  -o OUT       the keyboard map (.kbd) or source (any other name) to write\n"
    "  -h, --help   this text\n"
    "  --version    the release number\n"
    "example:\n"
    "  glossomat-kbd russian.txt -o RUSSISCH.kbd\n";

int run(int argc, char** argv) {
  Arguments args = parseArguments(argc, argv, {"-o"}, {});
  const std::string* out = args.option("-o");
  if (args.inputs.size() != 1 || !out) throw ToolError("");
  const std::string& in = args.inputs[0];
  // The conversion direction is chosen by the input's extension, compared in capitals: "map.kbd"
  // or "MAP.KBD" is decoded and written back as source, and any other input, such as russian.txt,
  // is parsed as source and encoded. The output's name plays no part in that choice.
  if (upperExtension(in) == ".KBD")
    writeFileAtomic(*out, formatKeyboardSource(decodeKeyboardFile(readFile(in), in), in));
  else
    writeFileAtomic(*out, encodeKeyboardFile(parseKeyboardSource(readFile(in), in)));
  // Every failure above leaves by exception, so reaching here means the output was written.
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runTool({"glossomat-kbd", usage, details}, run, argc, argv);
}
