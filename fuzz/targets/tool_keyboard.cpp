// Keyboard map source <-> map file: every assignment survives both ways.
#include "common/keyboard_map.h"
#include "common/tools_common.h"
#include "harness/fuzz_target.h"
#include "support/written_files.h"

namespace glossomat::fuzz {
namespace {

using tools::KeyboardMap;
using tools::ToolError;

// The lowest bit of the first byte picks the reader and the remaining bytes are its input; e.g.
// 0x03 followed by bytes decodes them as a map file, 0x02 parses them as source text. Empty input
// has no selector byte and is skipped.
void toolKeyboard(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  KeyboardMap map;
  try {
    map = (data[0] & 1) != 0 ? tools::decodeKeyboardFile(bytes, "in.kbd")
                             : tools::parseKeyboardSource(bytes, "in.txt");
  } catch (const ToolError&) {
    return;
  }
  std::string source;
  try {
    source = tools::formatKeyboardSource(map, "in");
  } catch (const ToolError&) {
    // Only a map decoded from a file may fail to format; a map that was parsed from source text
    // must always format back.
    require((data[0] & 1) != 0, "a parsed map cannot be written as source");
    return;  // a damaged map file: entries that are no letter
  }
  const std::string file = tools::encodeKeyboardFile(map);
  const std::string problem = keyboardMapProblem(file);
  require(problem.empty(), "a map the tool accepts is not what the program writes: " + problem);
  KeyboardMap again;
  try {
    again = tools::parseKeyboardSource(source, "formatted.txt");
  } catch (const ToolError& e) {
    require(false, std::string("formatted source is refused: ") + e.what());
  }
  // Both round trips, through formatted source and through the encoded file, must give a map equal
  // to the first one.
  require(again == map, "map -> source -> map changes an assignment");
  require(tools::decodeKeyboardFile(file, "encoded.kbd") == map, "map -> file -> map changes an assignment");
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(tool_keyboard, glossomat::fuzz::toolKeyboard)
