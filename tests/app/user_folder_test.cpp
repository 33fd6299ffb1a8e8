// The user's own folder: where it is, its first filling, and that a user's files stay.
#include "app/user_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/data_folders.h"
#include "support/temp_dir.h"

namespace glossomat {
namespace {

namespace fs = std::filesystem;

// userFolderPath takes the edition, the XDG_DATA_HOME value and the HOME value. An absolute data
// folder wins: "/x/data" gives /x/data/glossomat/english.
TEST(UserFolder, FollowsTheXdgDataFolder) {
  EXPECT_EQ(userFolderPath("english", "/x/data", "/home/u"), fs::path("/x/data/glossomat/english"));
  // A null data folder falls back to HOME/.local/share/glossomat/<edition>.
  EXPECT_EQ(userFolderPath("russian", nullptr, "/home/u"),
            fs::path("/home/u/.local/share/glossomat/russian"));
  // An empty data folder falls back to HOME in the same way.
  EXPECT_EQ(userFolderPath("russian", "", "/home/u"), fs::path("/home/u/.local/share/glossomat/russian"));
  // A relative XDG_DATA_HOME is not valid and is ignored.
  EXPECT_EQ(userFolderPath("english", "rel/data", "/home/u"),
            fs::path("/home/u/.local/share/glossomat/english"));
  // With neither usable folder the result tests false. A relative HOME counts as no HOME.
  EXPECT_FALSE(userFolderPath("english", nullptr, nullptr));
  EXPECT_FALSE(userFolderPath("english", nullptr, "relative-home"));
}

// Builds a temporary samples tree with lessons under lessons/<edition> and a keyboard map at the
// top. The map is a 256-byte filler, so a copy can be checked by its size.
struct Samples {
  TempDir dir;
  Samples() {
    dir.write("samples/lessons/russian/ESSEN.VOC", "ESSEN.VOC\r\n");
    dir.write("samples/lessons/russian/ZEIT.VOC", "ZEIT.VOC\r\n");
    dir.write("samples/lessons/english/HOME.VOC", "HOME.VOC\r\n");
    dir.write("samples/RUSSISCH.kbd", std::string(256, 'k'));
  }
  fs::path samples() const { return dir.path() / "samples"; }
};

// The first preparation copies the edition's lessons and the named keyboard map flat into the user
// folder. The other edition's lessons are not copied.
TEST(UserFolder, FirstStartCopiesTheSamplesOfTheEdition) {
  Samples s;
  const fs::path folder = s.dir.path() / "home/.local/share/glossomat/russian";
  ASSERT_EQ(prepareUserFolder(folder, s.samples(), "russian", "RUSSISCH.kbd"), "");
  EXPECT_EQ(s.dir.read("home/.local/share/glossomat/russian/ESSEN.VOC"), "ESSEN.VOC\r\n");
  EXPECT_TRUE(s.dir.exists("home/.local/share/glossomat/russian/ZEIT.VOC"));
  EXPECT_EQ(s.dir.read("home/.local/share/glossomat/russian/RUSSISCH.kbd").size(), 256u);
  EXPECT_FALSE(s.dir.exists("home/.local/share/glossomat/russian/HOME.VOC"));
  // Nothing left beside it.
  int entries = 0;
  // Counts the entries in the glossomat folder. Exactly one, the russian folder, means no
  // temporary or stray entry was left beside it.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);

  const fs::path english = s.dir.path() / "home/.local/share/glossomat/english";
  // An empty map name copies no keyboard map, as for the English edition.
  ASSERT_EQ(prepareUserFolder(english, s.samples(), "english", ""), "");
  EXPECT_TRUE(fs::exists(english / "HOME.VOC"));
  EXPECT_FALSE(fs::exists(english / "RUSSISCH.kbd"));
}

// A second preparation of the same folder copies no sample again: the edited lesson keeps its
// bytes, and the removed lesson and map stay removed.
TEST(UserFolder, LaterStartsLeaveTheUsersFilesAlone) {
  Samples s;
  const fs::path folder = s.dir.path() / "data/glossomat/russian";
  ASSERT_EQ(prepareUserFolder(folder, s.samples(), "russian", "RUSSISCH.kbd"), "");
  s.dir.write("data/glossomat/russian/ESSEN.VOC", "ESSEN.VOC\r\nmine_meins\r\n");
  fs::remove(folder / "ZEIT.VOC");
  fs::remove(folder / "RUSSISCH.kbd");
  ASSERT_EQ(prepareUserFolder(folder, s.samples(), "russian", "RUSSISCH.kbd"), "");
  EXPECT_EQ(s.dir.read("data/glossomat/russian/ESSEN.VOC"), "ESSEN.VOC\r\nmine_meins\r\n");
  EXPECT_FALSE(fs::exists(folder / "ZEIT.VOC"));
  EXPECT_FALSE(fs::exists(folder / "RUSSISCH.kbd"));
}

// Success is an empty string, and any failure is a non-empty message.
TEST(UserFolder, FailuresAreReported) {
  Samples s;
  // Without samples the folder is still made (the program runs without lessons).
  ASSERT_EQ(prepareUserFolder(s.dir.path() / "a/glossomat/english", s.dir.path() / "none", "english", ""),
            "");
  EXPECT_TRUE(fs::is_directory(s.dir.path() / "a/glossomat/english"));
  // A file where the folder should be, or where its parent should be.
  s.dir.write("b/glossomat/english", "x");
  // Fails when a regular file stands where the user folder should be.
  EXPECT_NE(prepareUserFolder(s.dir.path() / "b/glossomat/english", s.samples(), "english", ""), "");
  s.dir.write("c/glossomat", "x");
  // Fails when a regular file stands where the parent glossomat folder should be.
  EXPECT_NE(prepareUserFolder(s.dir.path() / "c/glossomat/english", s.samples(), "english", ""), "");
}

// findDataFolders takes the program's path, the build folder, the install path relative to the
// program, and the configured prefix.
TEST(DataFolders, TheBuildsDataOnlyForTheProgramInTheBuild) {
  TempDir t;
  t.write("build/glossomat-english", "");
  t.write("build/data/ENGLISCH.FON", "");
  t.write("prefix/bin/glossomat-english", "");
  t.write("prefix/share/glossomat/samples/RUSSISCH.kbd", "");
  const fs::path root = t.path();

  // The program lies inside the build folder, so build/data is the only data folder and also
  // serves as the samples folder.
  DataFolders inBuild = findDataFolders(root / "build/glossomat-english", root / "build",
                                        "../share/glossomat", "/usr/local/share/glossomat");
  ASSERT_EQ(inBuild.data.size(), 1u);
  EXPECT_EQ(inBuild.data[0], root / "build/data");
  EXPECT_EQ(inBuild.samples, root / "build/data");

  // Installed (even under another prefix than configured): found from the program's place.
  DataFolders installed = findDataFolders(root / "prefix/bin/glossomat-english", root / "build",
                                          "../share/glossomat", "/usr/local/share/glossomat");
  // Installed: the folder found relative to the program (prefix/bin/../share/glossomat) comes
  // first and the configured prefix second. The samples lie under the first.
  ASSERT_EQ(installed.data.size(), 2u);
  EXPECT_EQ(installed.data[0], root / "prefix/share/glossomat");
  EXPECT_EQ(installed.data[1], fs::path("/usr/local/share/glossomat"));
  EXPECT_EQ(installed.samples, root / "prefix/share/glossomat/samples");

  // Where the program's own place is unknown, the configured prefix is all there is.
  DataFolders unknown = findDataFolders("", root / "build", "../share/glossomat", "/usr/share/glossomat");
  // With an empty program path, the configured prefix is the only data folder and its samples
  // subfolder is used.
  ASSERT_EQ(unknown.data.size(), 1u);
  EXPECT_EQ(unknown.samples, fs::path("/usr/share/glossomat/samples"));
}

}  // namespace
}  // namespace glossomat
