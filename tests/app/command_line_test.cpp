// The programs' own options in front of the command tail the program reads.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glossomat {
namespace {

// Tests parseAppCommand on argument lists: which leading options choose the action or set the user
// folder, and where the command tail begins. It also checks that the tail is converted to code
// page 437, and that appHelp names each edition's program, options, files and folder.
AppCommand parse(std::vector<const char*> args) {
  // A program name goes in front, as argv[0] holds one, so each case lists only its own arguments.
  args.insert(args.begin(), "glossomat-english");
  return parseAppCommand(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsComeBeforeTheCommandTail) {
  using A = AppCommand::Action;
  struct Case {
    std::vector<const char*> args;
    A action;
    bool userFolder;
    std::string tail;
  };
  // Each row gives the arguments, the expected action, the user-folder flag and the tail; several
  // tail words are joined by single blanks, as in "my lesson.voc".
  const std::vector<Case> cases = {
      {{}, A::Run, false, ""},
      {{"essen.voc"}, A::Run, false, "essen.voc"},
      {{"my", "lesson.voc"}, A::Run, false, "my lesson.voc"},
      {{"--user-folder"}, A::Run, true, ""},
      {{"--user-folder", "ESSEN.VOC"}, A::Run, true, "ESSEN.VOC"},
      // The banner: "?" anywhere, also where it looks like an option.
      {{"?"}, A::Run, false, "?"},
      {{"-?"}, A::Run, false, "-?"},
      {{"--user-folder", "/?"}, A::Run, true, "/?"},
      // After the lesson name or "--" nothing is an option any more.
      {{"essen.voc", "--help"}, A::Run, false, "essen.voc --help"},
      {{"--", "-odd.voc"}, A::Run, false, "-odd.voc"},
      {{"-"}, A::Run, false, "-"},
      {{"--help"}, A::Help, false, ""},
      {{"-h", "x"}, A::Help, false, ""},
      {{"--version"}, A::Version, false, ""},
      {{"--user-folder", "--version"}, A::Version, true, ""},
      {{"--fullscreen"}, A::UsageError, false, ""},
      {{"-x", "essen.voc"}, A::UsageError, false, ""},
  };
  for (const Case& c : cases) {
    AppCommand got = parse(c.args);
    std::string shown;
    // The arguments are joined into every failure message, so a failing row can be told apart from
    // the others.
    for (const char* a : c.args) shown += std::string(a) + " ";
    EXPECT_EQ(got.action, c.action) << shown;
    EXPECT_EQ(got.userFolder, c.userFolder) << shown;
    EXPECT_EQ(got.commandTail, c.tail) << shown;
  }
  // An unknown option also fills error with a message naming it.
  EXPECT_EQ(parse({"-x"}).error, "unknown option -x");
}

TEST(CommandLine, TheTailIsCodePage437) {
  // The "ö" of the argument must arrive in the tail as byte 0x94, its code page 437 form.
  EXPECT_EQ(parse({"Wörter.voc"}).commandTail, "W\x94rter.voc");
}

TEST(CommandLine, HelpNamesTheEditionsFilesAndFolder) {
  std::string english = appHelp("glossomat-english", englishEdition());
  std::string russian = appHelp("glossomat-russian", russianEdition());
  for (const char* part : {"usage: glossomat-english", "--user-folder", "--version",
                           "examples:", "ENGLISCH.hsc", "glossomat/english"})
    EXPECT_NE(english.find(part), std::string::npos) << part;
  // No "kbd" file may appear in the English help; only the Russian help names one.
  EXPECT_EQ(english.find("kbd"), std::string::npos);
  EXPECT_NE(russian.find("RUSSISCH.kbd"), std::string::npos);
  EXPECT_NE(russian.find("glossomat/russian"), std::string::npos);
}

}  // namespace
}  // namespace glossomat
