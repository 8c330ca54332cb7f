#include "analyzer/driver/analysis_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "tests/support/golden.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

const std::string kSource = "procedure P is\nbegin\n   null;\nend P;\n";

/// Runs the program in a fresh working directory prepared by SETUP.
struct ProgramRun {
  fs::path dir;
  std::string screen;
  int status = -1;

  ProgramRun(const std::function<void()>& setup, const std::vector<std::string>& arguments,
             const std::string& keyboard = std::string(60, 'y')) {
    std::string pattern = (fs::temp_directory_path() / "lodestar-run-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    setup();
    std::istringstream keys(keyboard);
    std::ostringstream out;
    status = run_lodestar_gauge(arguments, keys, out);
    screen = out.str();
    fs::current_path(here);
  }
  ~ProgramRun() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  bool screen_ends_with(const std::string& text) const {
    return screen.size() >= text.size() && screen.compare(screen.size() - text.size(), text.size(), text) == 0;
  }
};

// A report file that would be the source itself, under its own name or through a link, is
// refused before anything is written: the source keeps its bytes.
TEST(AnalysisRun, ReportThatWouldBeTheSourceIsRefused) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::vector<std::string> arguments;
    const char* source;
  };
  const Case cases[] = {
      {"same name", [] { write_file("prog.rep", kSource); }, {"prog.rep", "/S"}, "prog.rep"},
      {"symbolic link",
       [] {
         write_file("x.ada", kSource);
         fs::create_symlink("x.ada", "x.rep");
       },
       {"x.ada", "/S"},
       "x.ada"},
      {"hard link",
       [] {
         write_file("y.ada", kSource);
         fs::create_hard_link("y.ada", "y.rep");
       },
       {"y.ada", "/S"},
       "y.ada"},
  };
  for (const Case& c : cases) {
    ProgramRun run(c.setup, c.arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_TRUE(run.screen_ends_with("****\nUse error occured at line     0\n")) << c.what << "\n" << run.screen;
    EXPECT_EQ(read_file(run.dir / c.source), kSource) << c.what;
  }
}

// A link to some other file is not the source: the report replaces what it points to.
TEST(AnalysisRun, ReportThroughALinkToAnotherFileIsWritten) {
  ProgramRun run(
      [] {
        write_file("x.ada", kSource);
        write_file("old.txt", "old");
        fs::create_symlink("old.txt", "x.rep");
      },
      {"x.ada", "/S"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(run.dir / "old.txt").substr(0, 6), "    0\n");
  EXPECT_EQ(read_file(run.dir / "x.ada"), kSource);
}

TEST(AnalysisRun, ReportFileThatCannotBeCreatedIsAUseError) {
  ProgramRun run(
      [] {
        write_file("x.ada", kSource);
        fs::create_directory("x.rep");
      },
      {"x.ada", "/S"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.screen_ends_with("****\nUse error occured at line     0\n")) << run.screen;
}

TEST(AnalysisRun, StatusZeroAfterTheReports) {
  ProgramRun run([] { write_file("p.ada", kSource); }, {"p.ada"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.screen_ends_with("unfactored terms.\n               --- Enter any letter to continue ---\n" +
                                   std::string(kClearScreen)))
      << run.screen;
  EXPECT_FALSE(fs::exists(run.dir / "p.rep"));
}

// The keyboard runs dry at the first pause after the parse: the failure message reaches the
// report file, which is complete and closed when the run returns.
TEST(AnalysisRun, FailureMessageEndsTheReportFile) {
  ProgramRun run([] { write_file("p.ada", kSource); }, {"p.ada", "/S"}, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(read_file(run.dir / "p.rep"), "    0\nEnd error occured at line     4\n");
}

}  // namespace
}  // namespace lodestar
