// lodestar_survey run as a program on files the recogniser cannot start on: a pragma before
// the unit, a file of one pragma, an empty file. Each has the outcome "not compilable" in
// every format, with the notice lodestar_gauge shows; the totals count them apart; no gate
// lets them pass and the run fails, as lodestar_gauge's notice is no report on the code.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/csv.h"
#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_file;
using testing::shell_quoted;
using testing::TempFolder;
using testing::write_file;

const std::string kNotice = "Attempting to parse a non_compilable program";

/// What one run gave.
struct SurveyRun {
  int status = -1;
  std::string out;
};

/// A folder "src" of the files at hand: two that are not compilable and one that is.
class NotCompilable : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder_.path() / "src");
    write_file(folder_.path() / "src/a_style.adb",
               "-- Copyright notice\n-- of two lines\npragma Style_Checks (Off);\nprocedure P is\nbegin\n  null;\nend P;\n");
    write_file(folder_.path() / "src/b_no_body.adb", "pragma No_Body;\n");
    write_file(folder_.path() / "src/c_unit.adb", "-- a comment\nprocedure Q is\nbegin\n  null;\nend Q;\n");
  }

  SurveyRun survey(const std::vector<std::string>& arguments) const {
    const fs::path out = folder_.path() / "out";
    std::string command = "cd " + shell_quoted(folder_.path().string()) + " && " + shell_quoted(LODESTAR_SURVEY_BINARY);
    for (const std::string& a : arguments) command += " " + shell_quoted(a);
    command += " >" + shell_quoted(out.string()) + " 2>/dev/null </dev/null";
    const int raw = std::system(command.c_str());
    return SurveyRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out)};
  }

  TempFolder folder_{"lodestar-not-compilable"};
};

TEST_F(NotCompilable, HasItsOwnOutcomeInEveryFormat) {
  const SurveyRun run = survey({"--ada", "83", "--format", "json", "src"});
  EXPECT_EQ(run.status, 1);
  const json doc = json::parse(run.out);
  ASSERT_EQ(doc["files"].size(), 3u);
  for (std::size_t k = 0; k < 2; ++k) {
    const json& f = doc["files"][k];
    SCOPED_TRACE(f["path"].dump());
    EXPECT_EQ(f["outcome"], "not_compilable");
    EXPECT_EQ(f["message"], kNotice);
    EXPECT_EQ(f["compilable"], false);
    EXPECT_TRUE(f["failure"].is_null());
    EXPECT_FALSE(f["comments"].is_null());  // the figures lodestar_gauge prints after its notice
  }
  EXPECT_EQ(doc["files"][2]["outcome"], "ok");
  // Counted apart; the lines are the analysed file's alone (a licence header's comments
  // would lift the comment percentage of a tree).
  const json& totals = doc["totals"];
  EXPECT_EQ(totals["files"], 3);
  EXPECT_EQ(totals["analysed"], 1);
  EXPECT_EQ(totals["failures"], 0);
  EXPECT_EQ(totals["not_compilable"], 2);
  EXPECT_EQ(totals["no_compilation_unit"], 0);
  EXPECT_EQ(totals["lines"], 5);
  EXPECT_EQ(totals["comment_lines"], 1);

  const SurveyRun table = survey({"--ada", "83", "src"});
  EXPECT_EQ(table.status, 1);
  EXPECT_NE(table.out.find("src/b_no_body.adb"), std::string::npos);
  EXPECT_NE(table.out.find("  not compilable: " + kNotice + "\n"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("files 3, analysed 1, failures 0, not compilable 2, gate breaks 0"), std::string::npos)
      << table.out;

  const SurveyRun csv = survey({"--ada", "83", "--format", "csv", "src"});
  EXPECT_EQ(csv.status, 1);
  const std::vector<std::vector<std::string>> records = testing::read_csv(csv.out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1][1], "not_compilable");
  EXPECT_EQ(records[1][2], kNotice);
  EXPECT_EQ(records[3][1], "ok");
}

// A gate passes no file that is not compilable: the run fails whatever the limits, and the
// file's figures (of its licence header) break none.
TEST_F(NotCompilable, NoGateLetsItPass) {
  const SurveyRun run = survey({"--ada", "83", "--format", "json", "--min-comment-percent", "30", "--max-nesting", "5", "src/a_style.adb"});
  EXPECT_EQ(run.status, 1);
  const json doc = json::parse(run.out);
  EXPECT_EQ(doc["files"][0]["comments"]["percent"], 67);  // the licence header's: it would pass the gate
  EXPECT_TRUE(doc["files"][0]["gates"].empty());
  EXPECT_EQ(doc["totals"]["gate_breaks"], 0);
  EXPECT_EQ(survey({"--ada", "83", "--min-comment-percent", "10", "--max-nesting", "5", "src/c_unit.adb"}).status, 0);
}

}  // namespace
}  // namespace lodestar
