#include "survey/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar::survey {
namespace {

namespace fs = std::filesystem;
using lodestar::testing::read_file;
using lodestar::testing::TempFolder;
using lodestar::testing::write_file;

/// The names in FOLDER.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The file named holds its old content until the new one is complete, then the new one
// whole; nothing else is left in the folder.
TEST(OutputFile, ReplacesTheFileOnlyWhenComplete) {
  TempFolder folder("lodestar-output-test");
  const fs::path report = folder.path() / "report.json";
  write_file(report, "old");
  {
    OutputFile output(report.string());
    output.stream() << "new report";
    output.stream().flush();
    EXPECT_EQ(read_file(report), "old");
    EXPECT_EQ(names_in(folder.path()).size(), 2u);  // the old file and the hidden temporary one
    output.commit();
  }
  EXPECT_EQ(read_file(report), "new report");
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"report.json"});
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(report).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST(OutputFile, AnUncommittedFileLeavesNothing) {
  TempFolder folder("lodestar-output-test");
  const fs::path report = folder.path() / "report.csv";
  {
    OutputFile output(report.string());
    output.stream() << "half a rep";
  }
  EXPECT_TRUE(names_in(folder.path()).empty());
}

TEST(OutputFile, AFolderThatIsNotThereOrADirectoryIsAnError) {
  TempFolder folder("lodestar-output-test");
  EXPECT_THROW(OutputFile((folder.path() / "missing" / "report.csv").string()), std::system_error);
  fs::create_directory(folder.path() / "taken");
  EXPECT_THROW(OutputFile((folder.path() / "taken").string()), std::system_error);
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"taken"});
}

// A link is followed through a chain, relative to each link's folder, also to a name not
// yet taken; a pipe is written to as it is; links that loop are refused.
TEST(OutputFile, TargetsAreFoundThroughLinks) {
  TempFolder folder("lodestar-output-test");
  const fs::path& f = folder.path();
  fs::create_directory(f / "sub");
  write_file(f / "sub/real.txt", "old");
  fs::create_symlink("real.txt", f / "sub/near");
  fs::create_symlink("sub/near", f / "far");
  fs::create_symlink("sub/new.txt", f / "dangling");
  const OutputTarget far = output_target((f / "far").string());
  EXPECT_EQ(far.path, (f / "sub/real.txt").string());
  EXPECT_EQ(far.kind, OutputKind::REPLACED);
  EXPECT_EQ(far.existing, identity_of((f / "sub/real.txt").string()));
  const OutputTarget dangling = output_target((f / "dangling").string());
  EXPECT_EQ(dangling.path, (f / "sub/new.txt").string());
  EXPECT_FALSE(dangling.existing);
  ASSERT_EQ(mkfifo((f / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(output_target((f / "pipe").string()).kind, OutputKind::DIRECT);
  fs::create_symlink("loop", f / "loop");
  EXPECT_THROW(output_target((f / "loop").string()), std::system_error);
}

}  // namespace
}  // namespace lodestar::survey
