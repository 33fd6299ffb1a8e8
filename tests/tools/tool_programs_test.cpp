// The tool programs as a user runs them: exit codes, messages, and no partial output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tools_common.h"
#include "support/temp_dir.h"
#include "tools/tool_paths.h"

namespace glossomat::tools {
namespace {

// Runs a tool with stderr captured in the folder; returns the exit code.
int run(const TempDir& dir, const std::string& tool, const std::string& args) {
  // Runs in the temporary folder so relative names in args land there; paths are single-quoted for
  // the shell, and stdout and stderr go to files the test reads back.
  std::string command = "cd '" + dir.path().string() + "' && '" + toolProgram(tool).string() + "' " + args +
                        " 2> stderr.txt > stdout.txt";
  int status = std::system(command.c_str());
  // std::system returns a wait status; a tool killed by a signal yields -1, which no expected exit
  // code matches.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ToolPrograms, LessonConverterRoundTripsAndRefusesWithoutWriting) {
  TempDir dir;
  // A tab separates the foreign word from its translation.
  dir.write("words.txt", "Straße\tdie Straße\ncheese\tder Käse\n");
  ASSERT_EQ(run(dir, "glossomat-voc", "--edition english words.txt -o unit1.voc"), 0)
      << dir.read("stderr.txt");
  // The lesson's first line is the output name in capitals, the tab becomes '_' and lines end in
  // CR LF.
  EXPECT_EQ(dir.read("unit1.voc"), "UNIT1.VOC\r\nStra\xE1\x65_die Stra\xE1\x65\r\ncheese_der K\x84se\r\n");
  ASSERT_EQ(run(dir, "glossomat-voc", "--edition english unit1.voc -o back.txt"), 0);
  // Converting the lesson back must give the original text byte for byte.
  EXPECT_EQ(dir.read("back.txt"), dir.read("words.txt"));

  // The Russian edition cannot show ß in a foreign word: refused, named by line and column, nothing written.
  ASSERT_EQ(run(dir, "glossomat-voc", "--edition russian words.txt -o R.VOC"), 1);
  EXPECT_NE(dir.read("stderr.txt").find("words.txt:1:5: 'ß'"), std::string::npos) << dir.read("stderr.txt");
  // Neither the output nor its .part temporary may remain after a refusal.
  EXPECT_FALSE(dir.exists("R.VOC"));
  EXPECT_FALSE(dir.exists("R.VOC.part"));

  // A refused conversion leaves an existing output as it was.
  dir.write("R.VOC", "R.VOC\r\nold_alt\r\n");
  EXPECT_EQ(run(dir, "glossomat-voc", "--edition russian words.txt -o R.VOC"), 1);
  EXPECT_EQ(dir.read("R.VOC"), "R.VOC\r\nold_alt\r\n");

  // Exit codes: 0 done, 1 refused input, 2 usage error; leaving out --edition is a usage error.
  EXPECT_EQ(run(dir, "glossomat-voc", "words.txt -o x.VOC"), 2);
  EXPECT_NE(dir.read("stderr.txt").find("usage:"), std::string::npos);
  // An unknown edition name counts as refused input, code 1, not as a usage error.
  EXPECT_EQ(run(dir, "glossomat-voc", "--edition german words.txt -o x.VOC"), 1);
  EXPECT_EQ(run(dir, "glossomat-voc", "--edition english missing.txt -o x.VOC"), 1);
  // None of the three failed runs created x.VOC.
  EXPECT_FALSE(dir.exists("x.VOC"));
}

TEST(ToolPrograms, LessonConverterRefusesInputItCannotConvert) {
  TempDir dir;
  dir.write("folder.voc/x", "");
  // Opening a named pipe for reading waits for a writer, so the tool must refuse it by its type
  // before reading.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0600), 0);
  dir.write("huge.voc", "");
  std::filesystem::resize_file(dir.path() / "huge.voc", 17 * 1024 * 1024);  // sparse: no disk used
  struct Case {
    const char* in;
    const char* message;
  };
  for (const Case& c :
       {Case{"folder.voc", "folder.voc: is a folder"}, Case{"/dev/zero", "/dev/zero: not a regular file"},
        Case{"pipe.txt", "pipe.txt: not a regular file"}, Case{"huge.voc", "huge.voc: larger than 16 MB"}}) {
    // Each refusal exits 1, names the input in the message and writes no output.
    EXPECT_EQ(run(dir, "glossomat-voc", std::string("--edition english ") + c.in + " -o OUT.txt"), 1) << c.in;
    EXPECT_NE(dir.read("stderr.txt").find(c.message), std::string::npos) << dir.read("stderr.txt");
    EXPECT_FALSE(dir.exists("OUT.txt")) << c.in;
  }
}

// Lessons are read as the program reads them: lines ended by CR alone, and the end-of-file
// mark DOS editors put after the last line.
TEST(ToolPrograms, LessonConverterReadsWhatTheProgramReads) {
  TempDir dir;
  dir.write("MAC.VOC", "MAC.VOC\rhouse_das Haus\rtree_der Baum\r");
  dir.write("DOS.VOC", "DOS.VOC\r\nhouse_das Haus\r\ntree_der Baum\r\n\x1a");
  for (const char* in : {"MAC.VOC", "DOS.VOC"}) {
    ASSERT_EQ(run(dir, "glossomat-voc", std::string("--edition english ") + in + " -o out.txt"), 0)
        << in << ": " << dir.read("stderr.txt");
    // The name line is dropped and both forms give the same tab-separated text with LF endings.
    EXPECT_EQ(dir.read("out.txt"), "house\tdas Haus\ntree\tder Baum\n") << in;
    // Neither input may draw a warning.
    EXPECT_EQ(dir.read("stderr.txt"), "") << in;
  }
}

// The output is replaced as the program replaces its files: never through a link planted
// where a temporary might go, a linked output keeps its link, a write-protected one stays.
TEST(ToolPrograms, LessonConverterReplacesItsOutputSafely) {
  // elsewhere lies outside the output folder, so a change there shows the tool followed a link.
  TempDir dir, elsewhere;
  dir.write("words.txt", "house\tdas Haus\n");
  elsewhere.write("victim.txt", "precious");
  elsewhere.write("linked.voc", "old");
  // A link sits at OUT.VOC.part, the temporary name for OUT.VOC, pointing at victim.txt.
  std::filesystem::create_symlink(elsewhere.path() / "victim.txt", dir.path() / "OUT.VOC.part");
  std::filesystem::create_symlink(elsewhere.path() / "linked.voc", dir.path() / "LINKED.VOC");
  dir.write("LOCKED.VOC", "LOCKED.VOC\r\nold_alt\r\n");
  // This leaves only owner read permission; no one may write the file.
  std::filesystem::permissions(dir.path() / "LOCKED.VOC", std::filesystem::perms::owner_read);

  ASSERT_EQ(run(dir, "glossomat-voc", "--edition english words.txt -o OUT.VOC"), 0) << dir.read("stderr.txt");
  EXPECT_EQ(elsewhere.read("victim.txt"), "precious");
  // OUT.VOC ends up a regular file, not the planted link renamed into place.
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "OUT.VOC"));
  EXPECT_EQ(dir.read("OUT.VOC"), "OUT.VOC\r\nhouse_das Haus\r\n");

  ASSERT_EQ(run(dir, "glossomat-voc", "--edition english words.txt -o LINKED.VOC"), 0)
      << dir.read("stderr.txt");
  // A linked output keeps its link, and the file it points to receives the new lesson.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "LINKED.VOC"));
  EXPECT_EQ(elsewhere.read("linked.voc"), "LINKED.VOC\r\nhouse_das Haus\r\n");

  EXPECT_EQ(run(dir, "glossomat-voc", "--edition english words.txt -o LOCKED.VOC"), 1);
  EXPECT_NE(dir.read("stderr.txt").find("LOCKED.VOC: cannot be written"), std::string::npos)
      << dir.read("stderr.txt");
  EXPECT_EQ(dir.read("LOCKED.VOC"), "LOCKED.VOC\r\nold_alt\r\n");

  // Nothing else is left in either folder.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // The planted OUT.VOC.part link is still listed: the tool neither wrote through it nor removed
  // it, and left no temporary of its own.
  EXPECT_EQ(names, (std::vector<std::string>{"LINKED.VOC", "LOCKED.VOC", "OUT.VOC", "OUT.VOC.part",
                                             "stderr.txt", "stdout.txt", "words.txt"}));
  // Only victim.txt and linked.voc remain in elsewhere.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()), {}), 2);
}

TEST(ToolPrograms, MazeCheckerNamesTheBrokenLevel) {
  TempDir dir;
  std::string level =
      "###########?#############\n#.......................#\n#.......................#\n"
      "#.......................#\n#.......................#\n#.......................#\n"
      "#.......................#\n#.......................#\n#...........S...........#\n"
      "#########################\n";
  dir.write("maps.txt", "level one\n" + level + "\nlevel two\n" + level.substr(0, 26 * 8) +
                            "#.......................#\n#########################\n");
  EXPECT_EQ(run(dir, "glossomat-maze", "--check maps.txt"), 1);
  std::string err = dir.read("stderr.txt");
  EXPECT_NE(err.find("maps.txt:13: level 2: a start marker is needed"), std::string::npos) << err;
  // The sound level one must not be reported.
  EXPECT_EQ(err.find("level 1"), std::string::npos) << err;
  // Converting without --check refuses the same broken level and writes no M.gam.
  EXPECT_EQ(run(dir, "glossomat-maze", "maps.txt -o M.gam"), 1);
  EXPECT_FALSE(dir.exists("M.gam"));

  dir.write("good.txt", "level one\n" + level);
  ASSERT_EQ(run(dir, "glossomat-maze", "good.txt -o M.gam"), 0) << dir.read("stderr.txt");
  EXPECT_EQ(dir.read("M.gam").size(), 250u);
  // --check also accepts a compiled .gam file.
  EXPECT_EQ(run(dir, "glossomat-maze", "--check M.gam"), 0);
  EXPECT_NE(dir.read("stdout.txt").find("1 levels, all playable"), std::string::npos);
}

TEST(ToolPrograms, PicturesAreDrawnFromTheCompiledData) {
  TempDir dir;
  // Appending an empty name leaves a trailing separator, so file names can be added by plain
  // string concatenation.
  std::string data = builtData("").string();
  ASSERT_EQ(run(dir, "glossomat-glyphs", "'" + data + "RUSSISCH.FON' --sheet sheet.png -o art.txt"), 0)
      << dir.read("stderr.txt");
  // A PNG file begins with one byte and then the letters PNG.
  EXPECT_EQ(dir.read("sheet.png").substr(1, 3), "PNG");
  EXPECT_NE(dir.read("art.txt").find("slot 39 pointer figure"), std::string::npos);
  ASSERT_EQ(run(dir, "glossomat-maze",
                "'" + data + "ENGLISCH.gam' --pictures pics --glyphs '" + data + "ENGLISCH.FON' --prefix m-"),
            0)
      << dir.read("stderr.txt");
  EXPECT_EQ(dir.read("pics/m-1.png").substr(1, 3), "PNG");
  // Asking for pictures without --glyphs is refused with code 1.
  EXPECT_EQ(run(dir, "glossomat-maze", "'" + data + "ENGLISCH.gam' --pictures pics"), 1);
}

TEST(ToolPrograms, EveryToolTellsItsUsageAndVersion) {
  TempDir dir;
  for (const char* tool :
       {"glossomat-voc", "glossomat-glyphs", "glossomat-maze", "glossomat-help", "glossomat-kbd"}) {
    // --help goes to stdout with exit 0 and must hold the usage line with the tool's name, the
    // options, --version and an example.
    ASSERT_EQ(run(dir, tool, "--help"), 0) << tool;
    std::string help = dir.read("stdout.txt");
    for (const char* part : {"usage: ", "options:", "--version", "example"})
      EXPECT_NE(help.find(std::string(part) + (part[0] == 'u' ? tool : "")), std::string::npos)
          << tool << ": " << part;
    EXPECT_EQ(dir.read("stderr.txt"), "");

    ASSERT_EQ(run(dir, tool, "--version"), 0) << tool;
    // rfind at position 0 tests that stdout starts with the tool name and a space.
    EXPECT_EQ(dir.read("stdout.txt").rfind(std::string(tool) + " ", 0), 0u) << dir.read("stdout.txt");

    // An unknown option or a missing value: the usage on stderr, exit code 2, nothing on stdout.
    for (const char* wrong : {"--frobnicate x.txt", "x.txt -o"}) {
      // "x.txt -o" leaves -o without its value.
      EXPECT_EQ(run(dir, tool, wrong), 2) << tool << " " << wrong;
      EXPECT_NE(dir.read("stderr.txt").find(std::string("usage: ") + tool), std::string::npos) << tool;
      EXPECT_EQ(dir.read("stdout.txt"), "");
    }
  }
}

TEST(ToolPrograms, IconsAreSquareWithATransparentBackground) {
  TempDir dir;
  // A glyph for slot 47: one row of '4' cells over 13 rows of '.' cells.
  std::string flag = "slot 47 flag\n44444444\n";
  for (int row = 1; row < 14; ++row) flag += "........\n";
  dir.write("flag.txt", flag);
  const std::string common = "'" + dataSource("glyphs/common.txt").string() + "' flag.txt";
  ASSERT_EQ(run(dir, "glossomat-glyphs", common + " --icon icon.png --slots 34,47 --size 48"), 0)
      << dir.read("stderr.txt");
  std::string png = dir.read("icon.png");
  // IHDR data follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk name, so
  // width sits at 16, height at 20, bit depth at 24 and colour type at 25.
  ASSERT_GT(png.size(), 26u);
  // IHDR: 48 x 48, bit depth 8, colour type 6 (RGBA).
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x30\0\0\0\x30", 8));
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 6);

  // A size of 15 and a slot that is not a number are refused input, code 1; leaving out --slots is
  // a usage error, code 2.
  EXPECT_EQ(run(dir, "glossomat-glyphs", common + " --icon i.png --slots 34,47 --size 15"), 1);
  EXPECT_EQ(run(dir, "glossomat-glyphs", common + " --icon i.png --slots 34,x --size 48"), 1);
  EXPECT_EQ(run(dir, "glossomat-glyphs", common + " --icon i.png --size 48"), 2);
  // None of the refused runs wrote i.png.
  EXPECT_FALSE(dir.exists("i.png"));
}

}  // namespace
}  // namespace glossomat::tools
