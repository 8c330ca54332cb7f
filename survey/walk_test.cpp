#include "survey/walk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/without_root.h"

namespace lodestar::survey {
namespace {

namespace fs = std::filesystem;
using lodestar::testing::TempFolder;

/// Every item of a walk over PATHS with EXTENSIONS, as "path" or "path (kind)".
std::vector<std::string> walked(const std::vector<std::string>& paths,
                                const std::vector<std::string>& extensions = {".ada", ".adb", ".ads", ".a"}) {
  Walk walk(paths, extensions);
  std::vector<std::string> items;
  while (std::optional<WalkItem> item = walk.next()) {
    std::string text = item->path;
    if (item->kind == ItemKind::NOT_A_FILE) text += " (not a file)";
    if (item->kind == ItemKind::UNREADABLE_DIRECTORY) text += " (unreadable)";
    items.push_back(text);
  }
  return items;
}

/// A folder holding a small tree, the working directory while it lives.
class WalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    here_ = fs::current_path();
    fs::current_path(folder_.path());
    for (const char* file : {"t/b.adb", "t/a.ada", "t/C.ADS", "t/notes.txt", "t/x.a", "t/x.ab", "t/sub/z.ada",
                             "t/sub/deeper/y.ada", "t/.hidden/h.ada", "t/.dot.ada", "t/A_upper.ada", "t/empty/readme",
                             "t/sub.ada/inner.ada"}) {
      fs::create_directories(fs::path(file).parent_path());
      std::ofstream(file) << "procedure P is begin null; end P;\n";
    }
    fs::create_directory_symlink("..", "t/sub/loop");          // a loop: never followed
    fs::create_directory_symlink("sub", "t/link_to_dir.ada");  // a link to a directory with an Ada name
    fs::create_symlink("a.ada", "t/link_to_file.ada");
    fs::create_symlink("gone.ada", "t/dangling.ada");
  }
  void TearDown() override { fs::current_path(here_); }

  TempFolder folder_{"lodestar-walk-test"};
  fs::path here_;
};

// Directories are walked depth first in byte order of the names; only Ada endings are taken,
// in any case; hidden directories, links to directories and other files are passed over;
// a link to a file is taken, and so is one that points nowhere.
TEST_F(WalkTest, WalksSortedTakingAdaNames) {
  const std::vector<std::string> expected = {
      "t/.dot.ada",      "t/A_upper.ada", "t/C.ADS",          "t/a.ada",       "t/b.adb",
      "t/dangling.ada",  "t/link_to_file.ada", "t/sub/deeper/y.ada", "t/sub/z.ada", "t/sub.ada/inner.ada",
      "t/x.a",
  };
  EXPECT_EQ(walked({"t"}), expected);
}

// A PATH is taken as given: a file whatever its name, a hidden directory walked, a trailing
// slash not doubled, PATHs in the order given.
TEST_F(WalkTest, TakesPathsAsGiven) {
  EXPECT_EQ(walked({"t/notes.txt", "t/.hidden", "t/sub/deeper/", "t/a.ada"}),
            (std::vector<std::string>{"t/notes.txt", "t/.hidden/h.ada", "t/sub/deeper/y.ada", "t/a.ada"}));
  EXPECT_EQ(walked({"t/sub/loop/sub/deeper"}), (std::vector<std::string>{"t/sub/loop/sub/deeper/y.ada"}));
}

TEST_F(WalkTest, TakesTheEndingsAsked) {
  EXPECT_EQ(walked({"t"}, {".txt", ".ab"}), (std::vector<std::string>{"t/notes.txt", "t/x.ab"}));
  EXPECT_TRUE(has_extension("MAIN.ADB", {".adb"}));
  EXPECT_FALSE(has_extension("main.adb~", {".adb"}));
  EXPECT_FALSE(has_extension("adb", {".adb"}));
}

// A directory of more entries than one read of its listing holds: every one, in order.
TEST_F(WalkTest, ListsADirectoryLongerThanOneRead) {
  const int files = 3000;  // about 200 KB of entries, for names of this length
  std::vector<std::string> expected;
  fs::create_directory("many");
  for (int k = 0; k < files; ++k) {
    const std::string name = "many/a_long_name_for_a_file_number_" + std::to_string(100000 + k) + ".ada";
    std::ofstream(name) << "";
    expected.push_back(name);
    if (k % 3 == 0) std::ofstream(name + ".txt") << "";
  }
  EXPECT_EQ(walked({"many"}), expected);
}

// A directory PATH that yields nothing is noted once its walk is over; one that yields a
// file, and a file PATH, are not.
TEST_F(WalkTest, NotesDirectoriesWithoutAdaFiles) {
  Walk walk({"t/empty", "t/sub/deeper", "t/.hidden/..", "t/notes.txt", "t/empty/"}, {".ada"});
  while (walk.next()) {
  }
  EXPECT_EQ(walk.empty_directories(), (std::vector<std::string>{"t/empty", "t/empty/"}));
}

// What cannot be read inside a tree is an item of its own, so that the survey gives it a
// failure row: a pipe with an Ada name (never opened), a directory that cannot be listed.
TEST_F(WalkTest, GivesWhatCannotBeReadItsOwnItem) {
  ASSERT_EQ(mkfifo("t/empty/pipe.ada", 0600), 0);
  EXPECT_EQ(walked({"t/empty"}), (std::vector<std::string>{"t/empty/pipe.ada (not a file)"}));

  fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions("t/sub/deeper", fs::perms::none);
  const std::vector<std::string> expected = {"t/sub/deeper (unreadable)", "t/sub/z.ada"};
  EXPECT_TRUE(lodestar::testing::without_root([&] { return walked({"t/sub"}) == expected; }));
  fs::permissions("t/sub/deeper", fs::perms::owner_all);
}

}  // namespace
}  // namespace lodestar::survey
