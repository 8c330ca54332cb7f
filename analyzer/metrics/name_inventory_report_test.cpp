#include "analyzer/metrics/name_inventory_report.h"

#include <gtest/gtest.h>

#include <string>

#include "analyzer/metrics/report_test_support.h"
#include "common/failure.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

using testing::CapturedConsole;
using testing::has_line;

/// A store whose names are declared with their kind (DECLARING stays true) unless a test
/// switches to a statement part.
struct Store {
  MetricStore store{[] { return 1; }};
  Store() { store.start_name_table("test.ada"); }
  void name(const std::string& text, NameKind kind) { store.record_name(text, kind); }
};

TEST(NameInventory, ExampleRow) {
  Store s;
  s.name("Count", NameKind::VARIABLE);
  for (int i = 0; i < 3; ++i) s.name("Count", NameKind::VARIABLE);
  CapturedConsole out;
  data_name_report(out.console, s.store);
  EXPECT_TRUE(has_line(out.report.str(), "Count.............................................    3"));
}

// Eleven procedures: ten rows, a pause, the heading again on the screen only, the eleventh.
TEST(NameInventory, ElevenProceduresPageOnTheScreenOnly) {
  Store s;
  s.name("Outer_Package", NameKind::PACKAGE);
  for (int i = 1; i <= 11; ++i) s.name("Procedure_" + std::to_string(i), NameKind::PROCEDURE);
  s.name("Square", NameKind::FUNCTION);
  CapturedConsole out;
  unit_name_report(out.console, s.store);
  EXPECT_EQ(out.pauses(), 4);
  EXPECT_TRUE(out.console.report_echo());
  testing::expect_golden("testdata/units_eleven_procedures.screen", out.screen.str());
  testing::expect_golden("testdata/units_eleven_procedures.report", out.report.str());
}

// Input that ends at a page-break pause: the copy is on again when the failure leaves, so
// the failure message that follows still reaches the report file.
TEST(NameInventory, InputEndingAtAPageBreakLeavesTheCopyOn) {
  Store s;
  for (int i = 1; i <= 10; ++i) s.name("Procedure_" + std::to_string(i), NameKind::PROCEDURE);
  CapturedConsole out;
  out.keys.str("x");  // answers the package screen's pause only
  try {
    unit_name_report(out.console, s.store);
    ADD_FAILURE() << "expected the end error";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::END_ERROR);
  }
  EXPECT_TRUE(out.console.report_echo());
}

// Exactly ten globals: the last screen shows only the repeated heading, one column left.
TEST(NameInventory, TenGlobalsEndWithARepeatedHeadingAlone) {
  Store s;
  s.store.declaring = false;
  for (int i = 0; i < 10; ++i) s.name("G" + std::to_string(i), NameKind::VARIABLE);
  s.name("1", NameKind::CONSTANT);
  CapturedConsole out;
  data_name_report(out.console, s.store);
  const std::string tail =
      "G9................................................    1\n"
      "\n" +
      std::string(kPauseLine) + "\n" + std::string(kClearScreen) +
      "            GLOBAL VARIABLES in file\n"
      "NAME                                         REFERENCED\n"
      "-------------------------------------------------------\n"
      "\n" +
      std::string(kPauseLine) + "\n" + std::string(kClearScreen) + std::string(kClearScreen) +
      "Total number of operands used.....................   10\n"
      "Total number of occurences, all operands..........    0\n"
      "\n" +
      std::string(kPauseLine) + "\n" + std::string(kClearScreen);
  const std::string screen = out.screen.str();
  ASSERT_GE(screen.size(), tail.size());
  testing::expect_same_bytes(tail, screen.substr(screen.size() - tail.size()));
  EXPECT_TRUE(has_line(screen, "             GLOBAL VARIABLES in file"));
  EXPECT_TRUE(has_line(out.report.str(), "1.................................................    1"));
  EXPECT_FALSE(has_line(out.report.str(), "            GLOBAL VARIABLES in file"));
}

TEST(NameInventory, EmptyTableGivesEveryHeadingAndTotalsMinusOneAndZero) {
  MetricStore store([] { return 1; });
  CapturedConsole out;
  unit_name_report(out.console, store);
  data_name_report(out.console, store);
  task_and_block_report(out.console, store);
  EXPECT_EQ(out.pauses(), 9);
  testing::expect_golden("testdata/inventories_empty.screen", out.screen.str());
  testing::expect_golden("testdata/inventories_empty.report", out.report.str());
}

TEST(NameInventory, NameOfFiftyCharactersHasNoDots) {
  Store s;
  const std::string fifty(50, 'N');
  s.name(fifty, NameKind::PROCEDURE);
  CapturedConsole out;
  unit_name_report(out.console, s.store);
  EXPECT_TRUE(has_line(out.report.str(), fifty + "    0"));
}

// A longer name does not fit: nothing of its row is written.
TEST(NameInventory, NameOfFiftyOneCharactersIsAConstraintError) {
  Store s;
  s.name("Short", NameKind::VARIABLE);
  s.name(std::string(51, 'N'), NameKind::VARIABLE);
  CapturedConsole out;
  try {
    data_name_report(out.console, s.store);
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::CONSTRAINT_ERROR);
  }
  const std::string report = out.report.str();
  EXPECT_EQ(report.substr(report.size() - 56), "Short.............................................    0\n");
}

TEST(NameInventory, EchoOffStaysOffThroughAPageBreak) {
  Store s;
  for (int i = 0; i < 12; ++i) s.name("T" + std::to_string(i), NameKind::TASK);
  CapturedConsole out;
  out.console.set_report_echo(false);
  task_and_block_report(out.console, s.store);
  EXPECT_EQ(out.report.str(), "");
  EXPECT_FALSE(out.console.report_echo());
}

}  // namespace
}  // namespace lodestar
