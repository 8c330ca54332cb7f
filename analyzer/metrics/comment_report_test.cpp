/*
 * Feeds construct events into a metric store, runs the comment and nesting report on it and
 * compares what reaches the screen and the report file. Events go through Store, whose line stands
 * for the parser's position and must be set before a begin event, because the store asks for it
 * while handling that event. The captured output is checked by single lines, by its last bytes or
 * against golden files.
 */
#include "analyzer/metrics/comment_report.h"

#include <gtest/gtest.h>

#include <string>

#include "analyzer/metrics/report_test_support.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

using testing::CapturedConsole;
using testing::has_line;

// The callback captures this, so a Store must stay where it was built; a copy's callback would
// still read the line of the original.
struct Store {
  int line = 0;
  MetricStore store{[this] { return line; }};
  Store() { store.start_name_table("test.ada"); }
  void construct(ConstructEvent e) { store.record_construct(e); }
};

// 120 lines, 30 comment lines, seven if statements one after the other, the first on line 12.
TEST(CommentAndNestingReport, SevenFlatIfStatementsShowTheirLines) {
  Store s;
  for (int i = 0; i < 7; ++i) {
    s.line = 12 + 10 * i;
    s.construct(ConstructEvent::IF_BEGIN);
    s.construct(ConstructEvent::IF_END);
  }
  CapturedConsole out;
  comment_and_nesting_report(out.console, s.store, 120, 30);

  for (const std::string& text : {out.screen.str(), out.report.str()}) {
    for (const char* line : {
             "Total number of lines parsed......................  120",
             "Total number of comment lines parsed..............   30",
             "Percentage of comments in the file................   26",
             "IF construct......................................    7",
             "Maximum nesting level.............................    1",
             "Initial occurence line number.....................   12",
             "Total nesting  1 deep occured  7 times.",
         })
      EXPECT_TRUE(has_line(text, line)) << line;
  }
  EXPECT_EQ(out.pauses(), 2);
  testing::expect_golden("testdata/comment_seven_ifs.screen", out.screen.str());
  testing::expect_golden("testdata/comment_seven_ifs.report", out.report.str());
}

TEST(CommentAndNestingReport, PercentageSitsAboutOneHalfAboveTheRatio) {
  struct Case {
    int comments, lines, percentage;
  };
  // Each expected value is the whole part of 100 * comments / lines plus one: 196/1000 is 19.6 and
  // gives 20. So no comments still give 1, and nothing but comments gives 101.
  for (const Case c : {Case{0, 1, 1}, Case{0, 500, 1}, Case{30, 120, 26}, Case{196, 1000, 20}, Case{1, 3, 34},
                       Case{1, 1, 101}, Case{2, 3, 67}})
    EXPECT_EQ(comment_percentage(c.comments, c.lines), c.percentage) << c.comments << "/" << c.lines;
}

// Each band starts at its lower bound; the percentage one below stays in the band before.
TEST(CommentAndNestingReport, AssessmentBandBoundaries) {
  const char* low = "There is a low percentage of comments to the total number of";
  const char* reasonable = "There is a reasonable number of comments to the total number of";
  const char* fairly_high = "There is a fairly high percentage of comments to total number";
  const char* extreme = "There is an  extremely high percentage of comments to the total";
  struct Case {
    int comments;  // of 1000 lines
    int percentage;
    const char* first_line;
  };
  // 18.7 percent is reported as 19 and still low, 19.6 as 20 and already reasonable.
  for (const Case c : {Case{0, 1, low}, Case{187, 19, low}, Case{196, 20, reasonable}, Case{487, 49, reasonable},
                       Case{496, 50, fairly_high}, Case{837, 84, fairly_high}, Case{846, 85, extreme},
                       Case{1000, 101, extreme}}) {
    Store s;
    CapturedConsole out;
    comment_and_nesting_report(out.console, s.store, 1000, c.comments);
    const auto lines = testing::lines_of(out.report.str());
    // Ends the test before the fixed indexes below can run past a short report.
    ASSERT_GT(lines.size(), 9u);
    EXPECT_EQ(lines[5], "Percentage of comments in the file................" + integer_image(c.percentage, 5));
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], c.first_line) << c.comments;
  }
}

// The only peak three ifs deep: rows for every depth up to it, the shallower ones with 0.
TEST(CommentAndNestingReport, ThreeDeepPeakListsEveryDepth) {
  Store s;
  s.line = 4;
  s.construct(ConstructEvent::IF_BEGIN);
  s.line = 5;
  s.construct(ConstructEvent::WHILE_BEGIN);
  s.line = 6;
  s.construct(ConstructEvent::CASE_BEGIN);
  // Here depth 3 is still pending and counts as the one peak. That clears the mark, so the two
  // ends after it only lower the depth.
  s.construct(ConstructEvent::CASE_END);
  // Closes the WHILE, which has no end event of its own.
  s.construct(ConstructEvent::LOOP_END);
  s.construct(ConstructEvent::IF_END);
  CapturedConsole out;
  comment_and_nesting_report(out.console, s.store, 10, 0);
  const std::string expected_tail =
      "DECISION TYPE                                  UTILIZED\n"
      "-------------------------------------------------------\n"
      "IF construct......................................    1\n"
      "WHILE construct...................................    1\n"
      "CASE construct....................................    1\n"
      "\n"
      "Maximum nesting level.............................    3\n"
      "Initial occurence line number.....................    6\n"
      "\n"
      "Total nesting  1 deep occured  0 times.\n"
      "Total nesting  2 deep occured  0 times.\n"
      "Total nesting  3 deep occured  1 times.\n";
  const std::string report = out.report.str();
  // Without this check a shorter report would make the unsigned subtraction wrap and substr throw.
  ASSERT_GE(report.size(), expected_tail.size());
  testing::expect_same_bytes(expected_tail, report.substr(report.size() - expected_tail.size()));
}

TEST(CommentAndNestingReport, NoConstructsEndsWithTheEmptyLineBeforeThePause) {
  Store s;
  CapturedConsole out;
  comment_and_nesting_report(out.console, s.store, 1, 0);
  // No begin event means the line callback is never asked, so level and line stay 0. The screen,
  // unlike the report file, also receives the pause line and the clear-screen sequence.
  const std::string expected_tail =
      "-------------------------------------------------------\n"
      "\n"
      "Maximum nesting level.............................    0\n"
      "Initial occurence line number.....................    0\n"
      "\n"
      "\n" +
      std::string(kPauseLine) + "\n" + std::string(kClearScreen);
  const std::string screen = out.screen.str();
  ASSERT_GE(screen.size(), expected_tail.size());
  testing::expect_same_bytes(expected_tail, screen.substr(screen.size() - expected_tail.size()));
  EXPECT_TRUE(has_line(screen, "Percentage of comments in the file................    1"));
  EXPECT_TRUE(has_line(screen, "There is a low percentage of comments to the total number of"));
}

}  // namespace
}  // namespace lodestar
