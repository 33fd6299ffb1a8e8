#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace glossomat {
namespace {

namespace fs = std::filesystem;
using namespace fileError;

std::vector<std::string> readAllLines(Files& files, int channel) {
  std::vector<std::string> lines;
  std::string line;
  while (!files.eof(channel)) {
    EXPECT_EQ(files.readLine(channel, line), 0);
    lines.push_back(line);
  }
  return lines;
}

// Names of the entries of a folder, to see that no temporary was left behind.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Files, ChannelsAndErrorCodes) {
  TempDir dir;
  dir.write("A.TXT", "x\r\n");
  Files files(dir.path());
  std::string line = "unchanged";

  EXPECT_EQ(files.open(1, "MISSING.TXT", FileMode::Input), FileNotFound);
  EXPECT_EQ(files.readLine(1, line), BadFileNumber);
  EXPECT_EQ(files.write(1, "x"), BadFileNumber);
  EXPECT_EQ(files.close(1), 0);  // closing a channel that is not open is no error
  EXPECT_EQ(files.length(1), -1);
  EXPECT_TRUE(files.eof(1));

  ASSERT_EQ(files.open(1, "A.TXT", FileMode::Input), 0);
  EXPECT_EQ(files.open(1, "A.TXT", FileMode::Input), FileAlreadyOpen);
  EXPECT_EQ(files.write(1, "x"), BadFileMode);
  ASSERT_EQ(files.open(16, "B.TXT", FileMode::Output), 0);  // another channel, another file
  EXPECT_EQ(files.readLine(16, line), BadFileMode);
  EXPECT_EQ(line, "unchanged");

  EXPECT_EQ(files.readLine(1, line), 0);
  EXPECT_EQ(line, "x");
  EXPECT_EQ(files.readLine(1, line), InputPastEnd);
  EXPECT_EQ(line, "x");  // a failed read leaves its target alone

  EXPECT_EQ(files.open(2, "", FileMode::Input), BadFileName);
  EXPECT_EQ(files.open(2, std::string("A\0.TXT", 6), FileMode::Input), BadFileName);
  fs::create_directory(dir.path() / "LESSONS");  // a folder is no file to read
  EXPECT_EQ(files.open(2, "lessons", FileMode::Input), FileNotFound);
  EXPECT_EQ(files.open(2, "LESSONS", FileMode::Input), FileNotFound);
  files.closeAll();
  EXPECT_EQ(files.open(1, "A.TXT", FileMode::Input), 0);  // free again
}

TEST(Files, LineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // a last line without line end is still a line
      {"a\rb\r", {"a", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\r\nb", {"a", "", "b"}},
      {std::string("a\0b\r\n\xFF\x80\r\n", 9), {std::string("a\0b", 3), "\xFF\x80"}},
      // The end-of-file mark DOS editors put after the last line ends the file; elsewhere
      // it is an ordinary byte.
      {"a\r\nb\r\n\x1a", {"a", "b"}},
      {"a\r\nb\x1a", {"a", "b"}},
      {"\x1a", {}},
      {"a\x1a\r\nb\r\n", {"a\x1a", "b"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("F.TXT", c.bytes);
    Files files(dir.path());
    ASSERT_EQ(files.open(1, "F.TXT", FileMode::Input), 0);
    EXPECT_EQ(readAllLines(files, 1), c.lines) << "for " << ::testing::PrintToString(c.bytes);
    std::string line;
    EXPECT_EQ(files.readLine(1, line), InputPastEnd);
  }
}

TEST(Files, LongLinesAndLineEndsAcrossReadBlocks) {
  TempDir dir;
  // Line ends that straddle any plausible read block, and a line far longer than one.
  std::string first(65535, 'x');
  std::string second(300000, 'y');
  dir.write("BIG.TXT", first + "\r\n" + second + "\r\n" + "z");
  Files files(dir.path());
  ASSERT_EQ(files.open(1, "BIG.TXT", FileMode::Input), 0);
  EXPECT_EQ(files.length(1), static_cast<std::int64_t>(first.size() + second.size() + 5));
  auto lines = readAllLines(files, 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], second);
  EXPECT_EQ(lines[2], "z");
}

TEST(Files, WritesLinesAndBytes) {
  TempDir dir;
  Files files(dir.path());
  ASSERT_EQ(files.open(1, "OUT.TXT", FileMode::Output), 0);
  EXPECT_EQ(files.writeLine(1, " 13 "), 0);
  EXPECT_EQ(files.write(1, std::string("\0\xFF\n", 3)), 0);
  EXPECT_EQ(files.length(1), 9);
  EXPECT_EQ(files.close(1), 0);
  EXPECT_EQ(dir.read("OUT.TXT"), std::string(" 13 \r\n\0\xFF\n", 9));
}

TEST(Files, NamesMatchWhateverTheirCase) {
  TempDir dir;
  dir.write("Lektion1.voc", "lower\r\n");
  dir.write("same.voc", "lower\r\n");
  dir.write("SAME.VOC", "upper\r\n");
  dir.write("sub/Inner.txt", "inner\r\n");
  Files files(dir.path());
  std::string line;

  struct Case {
    const char* name;
    const char* firstLine;
  };
  for (auto c : {Case{"LEKTION1.VOC", "lower"}, Case{"lektion1.VOC", "lower"}, Case{"SAME.VOC", "upper"},
                 Case{"same.voc", "lower"}, Case{"sub/INNER.TXT", "inner"}}) {
    ASSERT_EQ(files.open(1, c.name, FileMode::Input), 0) << c.name;
    EXPECT_EQ(files.readLine(1, line), 0);
    EXPECT_EQ(line, c.firstLine) << c.name;
    files.close(1);
  }

  // Writing a name that exists in another case replaces that file under its own name.
  ASSERT_EQ(files.open(1, "LEKTION1.VOC", FileMode::Output), 0);
  files.writeLine(1, "new");
  EXPECT_EQ(files.close(1), 0);
  EXPECT_EQ(dir.read("Lektion1.voc"), "new\r\n");
  EXPECT_FALSE(dir.exists("LEKTION1.VOC"));

  // A new file takes the name as given.
  ASSERT_EQ(files.open(1, "Neu.VOC", FileMode::Output), 0);
  files.close(1);
  EXPECT_TRUE(dir.exists("Neu.VOC"));
}

TEST(Files, ANameFromTheCommandLineWithAnUmlautOpensItsFile) {
  TempDir dir;
  dir.write("Wörter.voc", "Haus_house\r\n");
  Files files(dir.path());
  // The argument arrives in UTF-8; start-up then raises a-z only: "WöRTER.VOC".
  std::string name = cp437FromArgument("wörter.voc");
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  EXPECT_EQ(name, "W\x94RTER.VOC");
  EXPECT_EQ(files.open(1, name, FileMode::Input), 0);
  // A character the code page lacks keeps the argument as it came: no '?', which would
  // show the banner instead of starting.
  EXPECT_EQ(cp437FromArgument("5€.voc"), "5€.voc");
  EXPECT_EQ(cp437FromArgument("x\xff.voc"), "x\xff.voc");
}

TEST(Files, EveryFolderOfANameMatchesWhateverItsCase) {
  TempDir dir;
  dir.write("Lektionen/Unit7.voc", "relative\r\n");
  dir.write("Lektionen/Alt/x.voc", "deeper\r\n");
  dir.write("LEKTIONEN/other.voc", "other folder\r\n");  // the same name in another case
  dir.write("My Lessons/Unit7.voc", "absolute\r\n");
  Files files(dir.path() / "Lektionen" / "Alt");
  const std::string upDir = "../../";
  // The command tail arrives in capitals; the temporary folder's own name is mixed case.
  std::string absolute = (dir.path() / "My Lessons" / "Unit7.voc").string();
  for (char& c : absolute)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');

  struct Case {
    std::string name;
    const char* firstLine;
  };
  for (const auto& c :
       {Case{upDir + "LEKTIONEN/UNIT7.VOC", "relative"}, Case{"../../lektionen/unit7.voc", "relative"},
        Case{"./X.VOC", "deeper"}, Case{"../ALT/X.VOC", "deeper"},
        Case{upDir + "LEKTIONEN/OTHER.VOC", "other folder"}, Case{absolute, "absolute"},
        Case{(dir.path() / "My Lessons" / "Unit7.voc").string(), "absolute"}}) {
    ASSERT_EQ(files.open(1, c.name, FileMode::Input), 0) << c.name;
    std::string line;
    EXPECT_EQ(files.readLine(1, line), 0);
    EXPECT_EQ(line, c.firstLine) << c.name;
    files.close(1);
  }
  EXPECT_EQ(files.open(1, upDir + "LEKTIONEN/MISSING.VOC", FileMode::Input), FileNotFound);
  EXPECT_EQ(files.open(1, upDir + "LEKTIONEN/UNIT7.VOC/X", FileMode::Input), FileNotFound);
}

TEST(Files, ReadOnlyDataFoldersServeInputOnly) {
  TempDir work, data;
  data.write("ENGLISCH.HLP", "from data\r\n");
  data.write("SHARED.TXT", "from data\r\n");
  work.write("shared.txt", "from work\r\n");
  Files files(work.path(), {data.path()});
  std::string line;

  ASSERT_EQ(files.open(16, "englisch.hlp", FileMode::Input), 0);
  files.readLine(16, line);
  EXPECT_EQ(line, "from data");
  files.close(16);

  ASSERT_EQ(files.open(1, "SHARED.TXT", FileMode::Input), 0);  // the working folder comes first
  files.readLine(1, line);
  EXPECT_EQ(line, "from work");
  files.close(1);

  // Writing never touches the data folder; byte access creates its file in the working one.
  ASSERT_EQ(files.open(1, "ENGLISCH.HLP", FileMode::Output), 0);
  files.writeLine(1, "mine");
  files.close(1);
  EXPECT_EQ(data.read("ENGLISCH.HLP"), "from data\r\n");
  EXPECT_EQ(work.read("ENGLISCH.HLP"), "mine\r\n");
  EXPECT_EQ(files.remove("SHARED.TXT"), 0);
  EXPECT_TRUE(data.exists("SHARED.TXT"));
  EXPECT_EQ(files.open(1, "sub/ENGLISCH.HLP", FileMode::Input), FileNotFound);  // folders are not searched
}

TEST(Files, WritingStaysInsideTheWorkingFolder) {
  TempDir outer;
  outer.write("work/keep.txt", "k");
  outer.write("victim.txt", "old");
  Files files(outer.path() / "work");
  for (const char* name : {"../victim.txt", "sub/../../victim.txt", "..", "/tmp/glossomat-escape.txt"}) {
    EXPECT_EQ(files.open(1, name, FileMode::Output), BadFileName) << name;
    EXPECT_EQ(files.open(1, name, FileMode::Binary), BadFileName) << name;
    EXPECT_EQ(files.remove(name), BadFileName) << name;
  }
  EXPECT_EQ(outer.read("victim.txt"), "old");
  EXPECT_FALSE(fs::exists("/tmp/glossomat-escape.txt"));
}

TEST(Files, OutputReplacesTheOldFileOnlyWhenClosed) {
  TempDir dir;
  dir.write("STAT.HSC", "old\r\n");
  {
    Files files(dir.path());
    ASSERT_EQ(files.open(1, "STAT.HSC", FileMode::Output), 0);
    files.writeLine(1, "new");
    EXPECT_EQ(dir.read("STAT.HSC"), "old\r\n");  // still there while writing
    EXPECT_EQ(files.close(1), 0);
    EXPECT_EQ(dir.read("STAT.HSC"), "new\r\n");

    ASSERT_EQ(files.open(1, "STAT.HSC", FileMode::Output), 0);
    files.writeLine(1, "third");
  }  // going away closes the channel and keeps what was written
  EXPECT_EQ(dir.read("STAT.HSC"), "third\r\n");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"STAT.HSC"});
}

// A host that keeps the working folder elsewhere (the browser's storage) writes it back when
// told; by then the file must be complete under its own name.
TEST(Files, ChangeListenerHearsOfEveryCompleteFile) {
  TempDir dir;
  dir.write("OLD.VOC", "x");
  Files files(dir.path());
  std::vector<std::string> seen;
  files.setChangeListener([&] {
    std::string state;
    for (const std::string& name : entries(dir.path())) state += name + " ";
    seen.push_back(state);
  });
  ASSERT_EQ(files.open(1, "OLD.VOC", FileMode::Input), 0);
  files.close(1);
  EXPECT_TRUE(seen.empty()) << "reading changes nothing";

  ASSERT_EQ(files.open(1, "STAT.HSC", FileMode::Output), 0);
  files.writeLine(1, "1");
  EXPECT_TRUE(seen.empty()) << "not before the file is complete";
  EXPECT_EQ(files.close(1), 0);
  EXPECT_EQ(seen, std::vector<std::string>{"OLD.VOC STAT.HSC "});

  ASSERT_EQ(files.open(2, "MAP.KBD", FileMode::Binary), 0);
  files.write(2, "ab");
  files.close(2);
  ASSERT_EQ(files.remove("old.voc"), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"OLD.VOC STAT.HSC ", "MAP.KBD OLD.VOC STAT.HSC ",
                                            "MAP.KBD STAT.HSC "}));
  EXPECT_NE(files.remove("old.voc"), 0);
  EXPECT_EQ(seen.size(), 3u) << "a failed removal changed nothing";
}

TEST(Files, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  dir.write("LESSON.VOC", "LESSON\r\nold_alt\r\n");
  Files files(dir.path());
  ASSERT_EQ(files.open(1, "lesson.voc", FileMode::Output), 0);
  int lastFailure = 0;
  {
    testing::FileSizeLimit limit(100000);
    const std::string line(1000, 'w');
    for (int i = 0; i < 300; ++i)
      if (int code = files.writeLine(1, line)) lastFailure = code;
    if (int code = files.close(1)) lastFailure = code;
  }
  EXPECT_EQ(lastFailure, DiskFull);
  EXPECT_EQ(dir.read("LESSON.VOC"), "LESSON\r\nold_alt\r\n");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"LESSON.VOC"});
}

TEST(Files, OutputThatCannotBePlaced) {
  TempDir dir;
  dir.write("plain", "not a folder");
  dir.write("taken/x", "");
  Files files(dir.path());
  EXPECT_EQ(files.open(1, "missing/NEW.TXT", FileMode::Output), PathAccessError);
  EXPECT_EQ(files.open(1, "plain/NEW.TXT", FileMode::Output), PathAccessError);
  EXPECT_EQ(files.open(1, "TAKEN", FileMode::Output), PathAccessError);  // a folder of that name

  // The place turns into a folder while the file is written: the rename fails, nothing is lost.
  ASSERT_EQ(files.open(1, "LATE.TXT", FileMode::Output), 0);
  files.writeLine(1, "text");
  fs::create_directories(dir.path() / "LATE.TXT" / "inside");
  EXPECT_EQ(files.close(1), PathAccessError);
  EXPECT_TRUE(fs::is_directory(dir.path() / "LATE.TXT" / "inside"));
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"LATE.TXT", "plain", "taken"}));
}

TEST(Files, AFileWithoutWritePermissionIsNotReplaced) {
  // No write bit is the read-only attribute, also when the tests run as the superuser.
  TempDir dir;
  dir.write("ENGLISCH.hsc", "old\r\n");
  dir.write("RUSSISCH.kbd", "map");
  fs::permissions(dir.path() / "ENGLISCH.hsc",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path() / "RUSSISCH.kbd", fs::perms::owner_read);
  Files files(dir.path());
  EXPECT_EQ(files.open(1, "englisch.hsc", FileMode::Output), PathAccessError);
  EXPECT_EQ(files.writeLine(1, "new"), BadFileNumber);
  EXPECT_EQ(files.close(1), 0);
  EXPECT_EQ(dir.read("ENGLISCH.hsc"), "old\r\n");

  // Byte access still reads such a file but cannot change it.
  ASSERT_EQ(files.open(1, "RUSSISCH.kbd", FileMode::Binary), 0);
  std::string byte;
  EXPECT_EQ(files.readByte(1, byte), 0);
  EXPECT_EQ(byte, "m");
  EXPECT_EQ(files.write(1, "X"), PathAccessError);
  files.close(1);
  EXPECT_EQ(dir.read("RUSSISCH.kbd"), "map");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"ENGLISCH.hsc", "RUSSISCH.kbd"}));
}

TEST(Files, OutputThroughALinkReplacesTheLinkedFile) {
  TempDir work, elsewhere;
  elsewhere.write("stats.hsc", "old\r\n");
  fs::permissions(elsewhere.path() / "stats.hsc", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(elsewhere.path() / "stats.hsc", work.path() / "ENGLISCH.hsc");
  fs::create_symlink("ENGLISCH.hsc", work.path() / "chain.hsc");              // a link to the link
  fs::create_symlink(elsewhere.path() / "new.voc", work.path() / "NEW.VOC");  // not there yet
  fs::create_symlink("/dev/null", work.path() / "NULL.TXT");
  fs::create_symlink(elsewhere.path(), work.path() / "FOLDER.TXT");
  Files files(work.path());

  for (const char* name : {"ENGLISCH.HSC", "CHAIN.HSC"}) {
    ASSERT_EQ(files.open(1, name, FileMode::Output), 0) << name;
    files.writeLine(1, name);
    ASSERT_EQ(files.close(1), 0);
    EXPECT_TRUE(fs::is_symlink(work.path() / "ENGLISCH.hsc"));
    EXPECT_TRUE(fs::is_symlink(work.path() / "chain.hsc"));
    EXPECT_EQ(elsewhere.read("stats.hsc"), std::string(name) + "\r\n");
  }
  EXPECT_EQ(fs::status(elsewhere.path() / "stats.hsc").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  // A link to a file not yet there creates it.
  ASSERT_EQ(files.open(1, "NEW.VOC", FileMode::Output), 0);
  files.writeLine(1, "NEW.VOC");
  ASSERT_EQ(files.close(1), 0);
  EXPECT_TRUE(fs::is_symlink(work.path() / "NEW.VOC"));
  EXPECT_EQ(elsewhere.read("new.voc"), "NEW.VOC\r\n");

  // A link to something that is no file is refused, and the link stays.
  EXPECT_EQ(files.open(1, "NULL.TXT", FileMode::Output), PathAccessError);
  EXPECT_EQ(files.open(1, "FOLDER.TXT", FileMode::Output), PathAccessError);
  EXPECT_TRUE(fs::is_symlink(work.path() / "NULL.TXT"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  EXPECT_EQ(entries(work.path()),
            (std::vector<std::string>{"ENGLISCH.hsc", "FOLDER.TXT", "NEW.VOC", "NULL.TXT", "chain.hsc"}));
  EXPECT_EQ(entries(elsewhere.path()), (std::vector<std::string>{"new.voc", "stats.hsc"}));
}

TEST(Files, LeftoversOfInterruptedSavesAreRemoved) {
  TempDir dir;
  const std::string gone = "999999999";  // above any process id the system hands out
  const std::string mine = std::to_string(::getpid());
  const std::vector<std::string> kept = {
      "." + gone,                          // not the pattern
      ".ENGLISCH.hsc.new-" + mine + "-1",  // a save of this process, still running
      ".ENGLISCH.hsc.new-1-1",             // process 1 always runs
      ".ENGLISCH.hsc.new-" + gone,
      ".ENGLISCH.hsc.new-" + gone + "-x",
      ".ENGLISCH.hsc.old-" + gone + "-1",
      "..new-" + gone + "-1",
      "ENGLISCH.hsc.new-" + gone + "-1",  // not hidden
      "ENGLISCH.hsc",
  };
  for (const auto& name : kept) dir.write(name, "keep");
  dir.write(".ENGLISCH.hsc.new-" + gone + "-3", "left by a crash");
  dir.write(".UNIT 7.VOC.new-" + gone + "-12", "left by a crash");
  dir.write(".FOLDER.new-" + gone + "-1/inside", "a folder is not ours");
  fs::create_symlink(dir.path() / "ENGLISCH.hsc", dir.path() / (".LINK.new-" + gone + "-1"));

  Files files(dir.path());
  EXPECT_EQ(files.removeLeftoverTemporaries(), 2);
  auto expected = kept;
  expected.push_back(".FOLDER.new-" + gone + "-1");
  expected.push_back(".LINK.new-" + gone + "-1");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(dir.path()), expected);
  EXPECT_EQ(dir.read("ENGLISCH.hsc"), "keep");
}

TEST(Files, ByteAccess) {
  TempDir dir;
  Files files(dir.path());
  std::string byte = "?";

  // A missing file is created empty.
  ASSERT_EQ(files.open(1, "Russisch.kbd", FileMode::Binary), 0);
  EXPECT_TRUE(dir.exists("Russisch.kbd"));
  EXPECT_TRUE(files.eof(1));
  EXPECT_EQ(files.length(1), 0);
  EXPECT_EQ(files.readByte(1, byte), InputPastEnd);
  EXPECT_EQ(byte, "");
  EXPECT_EQ(files.write(1, std::string("\x01\x00\xFF", 3)), 0);
  EXPECT_EQ(files.length(1), 3);
  files.close(1);
  EXPECT_EQ(dir.read("Russisch.kbd"), std::string("\x01\x00\xFF", 3));

  // Byte by byte to the end, for byte access and for input alike.
  for (auto mode : {FileMode::Binary, FileMode::Input}) {
    ASSERT_EQ(files.open(1, "RUSSISCH.KBD", mode), 0);
    std::string bytes;
    while (!files.eof(1)) {
      ASSERT_EQ(files.readByte(1, byte), 0);
      ASSERT_EQ(byte.size(), 1u);
      bytes += byte;
    }
    EXPECT_EQ(bytes, std::string("\x01\x00\xFF", 3));
    EXPECT_EQ(files.readByte(1, byte), InputPastEnd);
    files.close(1);
  }
}

TEST(Files, Remove) {
  TempDir dir;
  dir.write("Russisch.KBD", "x");
  dir.write("folder/x", "");
  Files files(dir.path());
  EXPECT_EQ(files.remove("RUSSISCH.kbd"), 0);
  EXPECT_FALSE(dir.exists("Russisch.KBD"));
  EXPECT_EQ(files.remove("RUSSISCH.kbd"), FileNotFound);
  EXPECT_EQ(files.remove("folder"), PathAccessError);
}

TEST(Files, DirectorySearchReportsCapitalsInOrder) {
  TempDir dir;
  for (const char* name : {"b.voc", "A.VOC", "a.voc", "Lektion10.Voc", "c.txt", "voc", ".hidden.voc"})
    dir.write(name, "");
  dir.write("w\xC3\xB6rter.voc", "");  // "wörter.voc" in the file system's UTF-8
  dir.write("folder.voc/x", "");
  Files files(dir.path());

  std::vector<std::string> found;
  for (auto name = files.findFirst("*.voc"); !name.empty(); name = files.findNext()) found.push_back(name);
  EXPECT_EQ(found, (std::vector<std::string>{"A.VOC", "B.VOC", "LEKTION10.VOC", cp437("WÖRTER.VOC")}));
  EXPECT_EQ(files.findNext(), "");

  EXPECT_EQ(files.findFirst("?.VOC"), "A.VOC");
  EXPECT_EQ(files.findNext(), "B.VOC");
  EXPECT_EQ(files.findNext(), "");
  EXPECT_EQ(files.findFirst("*.hsc"), "");

  // What the search reports opens again.
  ASSERT_EQ(files.open(1, cp437("WÖRTER.VOC"), FileMode::Input), 0);
}

// A memory image: the mark, two words the load ignores, the body length, the body.
std::string image(std::string_view body, int lengthField, unsigned char mark = 253) {
  std::string bytes = {static_cast<char>(mark),
                       0x00,
                       static_cast<char>(0xA0),
                       0x12,
                       0x34,
                       static_cast<char>(lengthField & 0xFF),
                       static_cast<char>(lengthField >> 8)};
  return bytes + std::string(body);
}

TEST(Files, LoadImage) {
  TempDir work, data;
  const std::string body("\x08\x00\x0E\x00\x01\x80\x7F", 7);  // odd length: the last word keeps its high byte
  work.write("GOOD.FON", image(body, 7) + "trailing bytes are not read");
  work.write("MARK.FON", image(body, 7, 252));
  work.write("SHORT.FON", image(body, 8));
  work.write("TINY.FON", "\xFD\x00");
  work.write("BIG.FON", image(std::string(12, 'x'), 12));
  data.write("ENGLISCH.FON", image("\x34\x12", 2));
  Files files(work.path(), {data.path()});

  std::vector<Word> words(5, Word(-1));
  const std::vector<Word> untouched = words;
  ASSERT_EQ(files.loadImage("good.fon", words), 0);
  EXPECT_EQ(words,
            (std::vector<Word>{8, 14, static_cast<Word>(0x8001), static_cast<Word>(0xFF7F), Word(-1)}));

  for (const char* name : {"MARK.FON", "SHORT.FON", "TINY.FON", "BIG.FON"}) {
    std::vector<Word> target = untouched;
    int code = files.loadImage(name, target);
    EXPECT_GT(code, 0) << name;
    EXPECT_NE(code, FileNotFound) << name;
    EXPECT_EQ(target, untouched) << name;
  }
  std::vector<Word> target = untouched;
  EXPECT_EQ(files.loadImage("NONE.FON", target), FileNotFound);
  EXPECT_EQ(target, untouched);

  ASSERT_EQ(files.loadImage("ENGLISCH.FON", target), 0);  // from the data folder
  EXPECT_EQ(target[0], 0x1234);
}

}  // namespace
}  // namespace glossomat
