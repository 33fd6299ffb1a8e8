// glossomat-help: UTF-8 help source -> the edition's help file (code page 437, CR LF).
#include <algorithm>
#include <cstdio>

#include "common/help_text.h"
#include "common/tools_common.h"

namespace {

using namespace glossomat::tools;

constexpr const char* usage =
    "usage: glossomat-help SOURCE.txt -o OUT.hlp [--topics FIRST-LAST]\n"
    "  \"@N\" starts topic N; at most 12 lines of at most 52 characters each.\n"
    "  --topics refuses a source that lacks a topic of the range.\n";

constexpr const char* details =
    "options:\n"
    "  -o OUT.hlp            the help file to write\n"
    "  --topics FIRST-LAST   refuse a source that lacks one of these topics\n"
    "  -h, --help            this text\n"
    "  --version             the release number\n"
    "example:\n"
    "  glossomat-help english.txt -o ENGLISCH.hlp --topics 0-9\n";

int run(int argc, char** argv) {
  Arguments args = parseArguments(argc, argv, {"-o", "--topics"}, {});
  const std::string* out = args.option("-o");
  if (args.inputs.size() != 1 || !out) throw ToolError("");
  const std::string& in = args.inputs[0];
  std::vector<HelpTopic> topics = parseHelpSource(readFile(in), in);
  // The topic range is checked only when --topics is given.
  if (const std::string* range = args.option("--topics")) {
    int first = 0, last = 0;
    // "0-9" reads as first 0 and last 9; a range such as "9-0" is refused.
    if (std::sscanf(range->c_str(), "%d-%d", &first, &last) != 2 || first > last)
      throw ToolError("--topics is FIRST-LAST, for example 0-9");
    for (int n = first; n <= last; ++n)
      if (std::none_of(topics.begin(), topics.end(), [n](const HelpTopic& t) { return t.number == n; }))
        throw ToolError(in + ": topic " + std::to_string(n) + " is missing");
  }
  // The help file is written only after parsing and every topic check succeed, so a refused source
  // leaves any existing output untouched.
  writeFileAtomic(*out, encodeHelpFile(topics));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runTool({"glossomat-help", usage, details}, run, argc, argv);
}
