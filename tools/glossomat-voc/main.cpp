// glossomat-voc: lessons (.VOC) <-> UTF-8 text, one pair a line: foreign word, TAB, German word.
#include <filesystem>
#include <iostream>

#include "common/lesson_text.h"
#include "common/tools_common.h"

namespace {

using namespace glossomat::tools;

constexpr const char* usage =
    "usage: glossomat-voc --edition english|russian IN -o OUT\n"
    "  IN.VOC (any case) is written as UTF-8 text: foreign word, TAB, German word;\n"
    "  any other IN is such text and is written as a lesson OUT (header: OUT's name in capitals).\n"
    "  \"@\" separates alternatives in both.\n";

constexpr const char* details =
    "options:\n"
    "  --edition english|russian  the edition whose letters the lesson holds\n"
    "  -o OUT                     the file to write (replaced only when the conversion succeeds)\n"
    "  -h, --help                 this text\n"
    "  --version                  the release number\n"
    "examples:\n"
    "  glossomat-voc --edition english UNIT7.VOC -o unit7.txt\n"
    "  glossomat-voc --edition russian words.txt -o WORDS.VOC\n";

int run(int argc, char** argv) {
  Arguments args = parseArguments(argc, argv, {"-o", "--edition"}, {});
  const std::string* out = args.option("-o");
  const std::string* editionName = args.option("--edition");
  if (args.inputs.size() != 1 || !out || !editionName) throw ToolError("");
  // Only the exact lowercase names are accepted, so "English" is rejected with the message below.
  LessonEdition edition;
  if (*editionName == "english")
    edition = LessonEdition::English;
  else if (*editionName == "russian")
    edition = LessonEdition::Russian;
  else
    throw ToolError("--edition is english or russian, not " + *editionName);
  const std::string& in = args.inputs[0];
  std::string bytes = readFile(in);
  // The direction depends only on the input's extension, in any case. The output's extension does
  // not decide it.
  if (upperExtension(in) == ".VOC") {
    std::vector<std::string> notes;
    // The input path and its bare file name are both handed to the decoder. Anything it cannot
    // render cleanly comes back in notes instead of failing.
    std::string text = lessonToText(bytes, edition, in, std::filesystem::path(in).filename().string(), notes);
    // Notes go to stderr and do not stop the conversion, so the text is still written.
    for (const std::string& note : notes) std::cerr << "glossomat-voc: note: " << note << "\n";
    writeFileAtomic(*out, text);
  } else {
    // The lesson is built from the output's file name without its directories, so "out/WORDS.VOC"
    // gives "WORDS.VOC".
    std::string name = std::filesystem::path(*out).filename().string();
    // A name not ending in .VOC only earns a note; the lesson is still written under that name.
    if (upperExtension(name) != ".VOC")
      std::cerr << "glossomat-voc: note: the lesson chooser lists only files ending in .VOC\n";
    writeFileAtomic(*out, textToLesson(bytes, edition, in, name));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runTool({"glossomat-voc", usage, details}, run, argc, argv);
}
