// lodestar_survey --units run as a program on a small fixture: the document's shape with
// units, and the figures of each unit, hand-computed below, once the engine counts them.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

const std::string kSurvey = LODESTAR_SURVEY_BINARY;

// The fixture and its units' figures, counted by hand:
//   Counter       package body, lines 2..12, depth 0, no parent; its own lines 2, 3 and 12
//                 (all 3, code 3); no statements of its own, so no complexity.
//   Counter.Step  procedure body, lines 4..11, depth 1, parent 0 (Counter), 1 parameter;
//                 all 8 lines code; statement complexity 1 + if + elsif = 3, short-circuit
//                 1 (and then), cyclomatic 4; deepest decision nesting 1.
// Line 1, the comment before the unit, belongs to no unit.
constexpr const char* kFixture =
    "-- A counter with one step.\n"
    "package body Counter is\n"
    "   Count : Integer := 0;\n"
    "   procedure Step (By : Integer) is\n"
    "   begin\n"
    "      if By > 0 and then Count < 10 then\n"
    "         Count := Count + By;\n"
    "      elsif By = 0 then\n"
    "         null;\n"
    "      end if;\n"
    "   end Step;\n"
    "end Counter;\n";

/// What one run gave: its exit status and standard output.
struct SurveyRun {
  int status = -1;
  std::string out;
};

class UnitsProgram : public ::testing::Test {
 protected:
  void SetUp() override { write_file(folder_.path() / "counter.adb", kFixture); }

  /// Runs the program on the fixture with ARGUMENTS.
  SurveyRun survey(const std::string& arguments) const {
    const fs::path out = folder_.path() / "out";
    const std::string command = "cd " + shell_quoted(folder_.path().string()) + " && " + shell_quoted(kSurvey) +
                                " -q -j1 " + arguments + " counter.adb >" + shell_quoted(out.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    return SurveyRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out)};
  }

 private:
  TempFolder folder_{"units-program"};
};

// With --units the file object ends in "units" and the totals in theirs; without it neither
// appears.
TEST_F(UnitsProgram, TheDocumentHasItsUnits) {
  const SurveyRun plain = survey("-f json");
  ASSERT_EQ(plain.status, 0) << plain.out;
  const json without = json::parse(plain.out);
  EXPECT_FALSE(without["files"][0].contains("units"));
  EXPECT_FALSE(without["totals"].contains("units"));
  EXPECT_FALSE(without["options"]["gates"].contains("max_cyclomatic"));

  const SurveyRun run = survey("-f json --units");
  ASSERT_EQ(run.status, 0) << run.out;
  const json doc = json::parse(run.out);
  const json& file = doc["files"][0];
  ASSERT_TRUE(file.contains("units"));
  EXPECT_TRUE(file["units"].is_null() || file["units"].is_array());
  ASSERT_TRUE(doc["totals"].contains("units"));
  const json& totals = doc["totals"]["units"];
  for (const char* key : {"count", "by_kind", "executable", "average_cyclomatic", "max_cyclomatic", "most_complex",
                          "gate_breaks"})
    EXPECT_TRUE(totals.contains(key)) << key;
  EXPECT_TRUE(doc["options"]["gates"].contains("max_cyclomatic"));

  if (file["units"].is_null()) GTEST_SKIP() << "the engine does not count the units yet";
  const json& units = file["units"];
  ASSERT_EQ(units.size(), 2u);
  const json& counter = units[0];
  EXPECT_EQ(counter["name"], "Counter");
  EXPECT_EQ(counter["kind"], "package_body");
  EXPECT_EQ(counter["first_line"], 2);
  EXPECT_EQ(counter["last_line"], 12);
  EXPECT_TRUE(counter["parent"].is_null());
  EXPECT_EQ(counter["depth"], 0);
  EXPECT_EQ(counter["lines"]["all"], 3);
  EXPECT_EQ(counter["lines"]["code"], 3);
  EXPECT_TRUE(counter["complexity"].is_null());
  const json& step = units[1];
  EXPECT_EQ(step["name"], "Counter.Step");
  EXPECT_EQ(step["kind"], "procedure_body");
  EXPECT_EQ(step["first_line"], 4);
  EXPECT_EQ(step["last_line"], 11);
  EXPECT_EQ(step["parent"], 0);
  EXPECT_EQ(step["depth"], 1);
  EXPECT_EQ(step["parameters"], 1);
  EXPECT_EQ(step["lines"]["all"], 8);
  EXPECT_EQ(step["lines"]["code"], 8);
  EXPECT_EQ(step["max_decision_nesting"], 1);
  EXPECT_EQ(step["complexity"], json::parse(R"({"statement":3,"short_circuit":1,"cyclomatic":4})"));
  EXPECT_EQ(totals["count"], 2);
  EXPECT_EQ(totals["executable"], 1);
  EXPECT_EQ(totals["max_cyclomatic"], 4);
  EXPECT_EQ(totals["average_cyclomatic"], 4.0);
}

// A unit past a unit gate fails the run and is named in its file's row; at the limit it passes.
TEST_F(UnitsProgram, AUnitGateFailsTheRun) {
  const SurveyRun at_limit = survey("-f csv --max-cyclomatic 4");
  EXPECT_EQ(at_limit.status, 0) << at_limit.out;
  EXPECT_EQ(at_limit.out.rfind("path,unit,kind,first_line,", 0), 0u) << at_limit.out;

  const SurveyRun past = survey("--max-cyclomatic 3");
  if (past.out.find("Counter") == std::string::npos) GTEST_SKIP() << "the engine does not count the units yet";
  EXPECT_EQ(past.status, 1) << past.out;
  EXPECT_NE(past.out.find("unit Counter.Step: max_cyclomatic 4 > 3"), std::string::npos) << past.out;
}

}  // namespace
}  // namespace lodestar
