/*
 * Checks that analyse_source gives the same result as the engine's analyse_file on files that take
 * its different routes. The test fills a folder with sources, has summary turn each analysis into
 * one line of text and compares the lines. The unreadable file is tried separately without root's
 * rights, since root may read a file whatever its permission bits say.
 */
#include "survey/source_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/program_run.h"
#include "tests/support/without_root.h"

namespace lodestar::survey {
namespace {

namespace fs = std::filesystem;

/// What two analyses of one file must agree on.
std::string summary(const AnalysisResult& r) {
  std::string s = std::to_string(r.lines) + " lines, " + std::to_string(r.comment_lines) + " comments, " +
                  std::to_string(r.store.name_count()) + " names, " + std::to_string(r.store.total_operators()) +
                  " operators, E " + std::to_string(r.figures.halstead ? r.figures.halstead->values.effort : 0.0f) + ", " + std::to_string(r.reports_printed()) +
                  " reports";
  if (r.failure) {
    s += ", failed";
    if (r.failure->kind) s += std::string(" with ") + failure_kind_name(*r.failure->kind);
    s += " at " + std::to_string(r.failure->line);
  }
  return s;
}

// Read whole or block by block, a file is analysed the same: small, past the size read
// whole, gone, a directory, and (without root's rights) one that may not be read.
TEST(SourceFile, TheSameAnalysisAsTheEngineReadingTheFile) {
  lodestar::testing::TempFolder folder("lodestar-source-file-test");
  const fs::path small = folder.path() / "small.ada";
  lodestar::testing::write_file(small, "-- a comment\nprocedure P is\nbegin\n  X := X + 1;\nend P;\n");
  // Lines of 98 bytes are added until the text is longer than 1048676 bytes (kWholeFileLimit +
  // 100), so its size alone sends it to the block-by-block reader.
  std::string big = "procedure P is\nbegin\n";
  while (big.size() <= kWholeFileLimit + 100) big += "  X := X + 1; -- " + std::string(80, 'c') + "\n";
  big += "end P;\n";
  const fs::path large = folder.path() / "large.ada";
  lodestar::testing::write_file(large, big);
  const fs::path locked = folder.path() / "locked.ada";
  lodestar::testing::write_file(locked, "procedure P is begin null; end P;\n");
  fs::permissions(locked, fs::perms::none);
  // A user other than the owner needs the execute right on the folder to reach locked.ada, so that
  // the refusal comes from the file's own permissions.
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec);

  std::string buffer;
  for (const fs::path& path : {small, large, folder.path() / "gone.ada", folder.path()}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(summary(analyse_source(path.string(), buffer)), summary(analyse_file(path.string())));
  }
  // The counts are written out, so two analyses that fail alike cannot pass; only the effort comes
  // from the engine.
  EXPECT_EQ(summary(analyse_source(small.string(), buffer)), "5 lines, 1 comments, 3 names, 2 operators, E " +
                                                                 std::to_string(analyse_file(small.string()).figures.halstead->values.effort) +
                                                                 ", 6 reports");
  // read_whole stops growing the buffer at kWholeFileLimit + 1 bytes; twice that leaves room for
  // the string's own spare capacity.
  EXPECT_LE(buffer.capacity(), 2 * kWholeFileLimit + 2);
  const std::string path = locked.string();
  EXPECT_TRUE(lodestar::testing::without_root([&] {
    std::string scratch;
    return summary(analyse_source(path, scratch)) == "0 lines, 0 comments, 0 names, 0 operators, E 0.000000, 0 reports, "
                                                     "failed with USE_ERROR at 0";
  }));
}

}  // namespace
}  // namespace lodestar::survey
