/*
 * Checks the operator report byte for byte, by recording events in a MetricStore, handing it to
 * the report and comparing what the captured console received. The screen and the report copy are
 * held separately, because clears and pauses reach just the screen and the leading blank lines
 * just the copy. A test that expects nonzero totals must call count_operator_totals after its last
 * event and before printing.
 */
#include "analyzer/metrics/operator_report.h"

#include <gtest/gtest.h>

#include <string>

#include "analyzer/metrics/report_test_support.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

using testing::CapturedConsole;

// Shared by the exact comparisons; the spacing is part of what is tested.
const std::string kHeading =
    "                   OPERATOR DATA\n"
    "OPERATOR                                       UTILIZED\n"
    "-------------------------------------------------------\n";

TEST(OperatorReport, NothingCountedShowsHeadingAndZeroTotals) {
  MetricStore store([] { return 1; });
  CapturedConsole out;
  operator_report(out.console, store);
  const std::string body = kHeading +
                           "\n"
                           "Number of individual operators used...............    0\n"
                           "Total number of occurences........................    0\n";
  // The copy begins with four blank lines and ends after the totals.
  testing::expect_same_bytes("\n\n\n\n" + body, out.report.str());
  // The screen starts with a clear in place of the blank lines and ends with the pause prompt and
  // the clear that follows it.
  testing::expect_same_bytes(std::string(kClearScreen) + body + "\n" + std::string(kPauseLine) + "\n" +
                                 std::string(kClearScreen),
                             out.screen.str());
}

// Rows in element code order, then the constructs with their wide labels; zero counts are
// left out and the constructs count among the distinct operators.
TEST(OperatorReport, RowsFollowCodeOrderAndSkipZeroCounts) {
  MetricStore store([] { return 1; });
  // Recorded first but expected last among the operators, so the rows cannot simply follow the
  // order of recording.
  for (int i = 0; i < 3; ++i) store.record_operator(80);  // ":="
  store.record_operator(61);                              // "and"
  store.record_operator(71);                              // "+"
  store.record_operator(71);
  store.record_construct(ConstructEvent::FOR_BEGIN);
  // A for loop closes with the general loop end; its row still appears under FOR, and no LOOP row
  // is expected.
  store.record_construct(ConstructEvent::LOOP_END);
  store.record_construct(ConstructEvent::IF_BEGIN);
  store.record_construct(ConstructEvent::IF_END);
  store.record_construct(ConstructEvent::CASE_BEGIN);
  store.record_construct(ConstructEvent::CASE_END);
  // Distinct: three operators plus three constructs make 6. Occurrences: 3 + 1 + 2 operator uses
  // plus three constructs make 9.
  store.count_operator_totals();
  CapturedConsole out;
  operator_report(out.console, store);
  testing::expect_same_bytes("\n\n\n\n" + kHeading +
                                 "Boolean 'AND'.....................................    1\n"
                                 "Addition '+'......................................    2\n"
                                 "Assignment ':='...................................    3\n"
                                 "IF    construct...................................    1\n"
                                 "FOR   construct...................................    1\n"
                                 "CASE  construct...................................    1\n"
                                 "\n"
                                 "Number of individual operators used...............    6\n"
                                 "Total number of occurences........................    9\n",
                             out.report.str());
}

// Every label of the table, each in its own row: all 25 rows on one screen, no paging.
TEST(OperatorReport, EveryRowLabel) {
  MetricStore store([] { return 1; });
  for (int code = kFirstOperator; code <= kLastOperator; ++code) store.record_operator(code);
  // The constructs are counted as they open, so they can stay open here; the nesting reaches just
  // five levels.
  for (ConstructEvent e : {ConstructEvent::IF_BEGIN, ConstructEvent::LOOP_BEGIN, ConstructEvent::WHILE_BEGIN,
                           ConstructEvent::FOR_BEGIN, ConstructEvent::CASE_BEGIN})
    store.record_construct(e);
  store.count_operator_totals();
  CapturedConsole out;
  operator_report(out.console, store);
  // The single pause is the one at the end of the report.
  EXPECT_EQ(out.pauses(), 1);
  testing::expect_golden("testdata/operator_every_row.report", out.report.str());
}

}  // namespace
}  // namespace lodestar
