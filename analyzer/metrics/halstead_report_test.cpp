/*
 * Checks the Halstead measures from the logarithm upwards: the helpers, the derived figures, the
 * band limits, the printed explanations and the inputs for which a formula has no ordinary result.
 * fill loads a metric store with made-up operators and names, from which the report derives its
 * measures. The number of lines is passed separately and serves as the divisor of the disparity.
 */
#include "analyzer/metrics/halstead_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analyzer/metrics/report_test_support.h"
#include "common/failure.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

using testing::CapturedConsole;
using testing::has_line;

/// A store with N1_DISTINCT operators used COUNT_EACH times, NAMES distinct names and
/// REPEATS further references to the first of them.
struct Counts {
  int distinct_operators;
  int count_each;
  // n2 comes out two lower: 22 names give 20 and one name gives -1.
  int names;
  // These alone make up N2, as long as names is at least 1; otherwise the first reference would
  // enter N0 instead of repeating it.
  int repeats;
};

void fill(MetricStore& store, Counts c) {
  // Must come first, because it sizes the index that record_name searches.
  store.start_name_table("test.ada");
  for (int code = kFirstOperator; code < kFirstOperator + c.distinct_operators; ++code)
    for (int i = 0; i < c.count_each; ++i) store.record_operator(code);
  // n1 and N1 are refreshed only here, so operators recorded later would not count.
  store.count_operator_totals();
  for (int i = 0; i < c.names; ++i) store.record_name("N" + std::to_string(i), NameKind::VARIABLE);
  for (int i = 0; i < c.repeats; ++i) store.record_name("N0", NameKind::VARIABLE);
}

TEST(HalsteadLogarithm, AgreesWithTheNaturalLogarithm) {
  // Arguments of 0 and below give 0 rather than minus infinity or NaN, which keeps measures of
  // empty counts finite.
  EXPECT_EQ(ln(0.0f), 0.0f);
  EXPECT_EQ(ln(-3.0f), 0.0f);
  EXPECT_EQ(ln(1.0f), 0.0f);
  EXPECT_EQ(ln(2.0f), 0.69314718f);
  EXPECT_EQ(log2(1.0f), 0.0f);
  EXPECT_EQ(log2(2.0f), 1.0f);
  EXPECT_EQ(log2(10.0f), 3.3219281f);
  for (float x : {1.5f, 3.0f, 7.0f, 25.0f, 30.0f, 1000.0f, 32767.0f})
    EXPECT_NEAR(ln(x), std::log(static_cast<double>(x)), 1e-6 * std::log(static_cast<double>(x))) << x;
}

// n1 = 10, N1 = 40, 22 name entries (n2 = 20), N2 = 50, 100 lines.
TEST(HalsteadReport, ExampleFigures) {
  MetricStore store([] { return 100; });
  fill(store, {10, 4, 22, 50});
  CapturedConsole out;
  halstead_report(out.console, store, 100);
  // V = 90 * log2(30) = 441.6. L = (2/10) * (20/50) = 0.08, so D = 12.5 and E = V / 0.08 = 5520.3.
  // The theoretical length exceeds 90 by 29.7, which over 100 lines is 0.3.
  const std::string expected =
      "Program Vocabulary [n = n1 + n2]..................    30\n"
      "Theoretical Length [n1*log(n1) + n2*log(n2)]......   119.7\n"
      "Actual Length      [N = N1 + N2]..................    90\n"
      "\n"
      "Program Volume     [V = N*log(n)].................   441.6\n"
      "Program Level      [L = (2/n1)*(n2/N2)]...........     0.1\n"
      "Program Difficulty [D = 1/L]......................    12.5\n"
      "Program Effort     [E = V/L]......................  5520.3\n"
      "\n"
      "Difference between theoretical and actual.........    29.7\n"
      "Disparity (Difference / Total_lines_input)........     0.3\n";
  EXPECT_NE(out.report.str().find(expected), std::string::npos) << out.report.str();
  EXPECT_NE(out.screen.str().find(expected), std::string::npos);
  EXPECT_TRUE(has_line(out.report.str(), "A small positive disparity.  Reasons: "));
}

TEST(HalsteadReport, DisparityBandBoundaries) {
  struct Case {
    float disparity;
    DisparityBand band;
  };
  // The neighbouring floats fix the side on which a limit falls: 0.6 is still small positive, 0
  // already small negative and -0.5 already large negative.
  for (const Case c : {Case{1.0f, DisparityBand::VERY_LARGE_POSITIVE},
                       Case{std::nextafter(0.6f, 1.0f), DisparityBand::VERY_LARGE_POSITIVE},
                       Case{0.6f, DisparityBand::SMALL_POSITIVE},
                       Case{std::nextafter(0.0f, 1.0f), DisparityBand::SMALL_POSITIVE},
                       Case{0.0f, DisparityBand::SMALL_NEGATIVE},
                       Case{std::nextafter(-0.5f, 0.0f), DisparityBand::SMALL_NEGATIVE},
                       Case{-0.5f, DisparityBand::LARGE_NEGATIVE}, Case{-7.0f, DisparityBand::LARGE_NEGATIVE}})
    EXPECT_EQ(disparity_band(c.disparity), c.band) << c.disparity;
}

// One file per band: the example counts over fewer or more lines, or with more references.
TEST(HalsteadReport, EachBandPrintsItsInterpretation) {
  struct Case {
    const char* name;
    Counts counts;
    int lines;
  };
  // A difference of 29.7 is 0.74 over 40 lines and 0.30 over 100. With 500 references N is 540 and
  // the difference -420.3, which is -0.42 over 1000 lines and -0.84 over 500.
  for (const Case c : {Case{"very_large_positive", {10, 4, 22, 50}, 40},
                       Case{"small_positive", {10, 4, 22, 50}, 100},
                       Case{"small_negative", {10, 4, 22, 500}, 1000},
                       Case{"large_negative", {10, 4, 22, 500}, 500}}) {
    MetricStore store([] { return 1; });
    fill(store, c.counts);
    CapturedConsole out;
    halstead_report(out.console, store, c.lines);
    EXPECT_EQ(out.pauses(), 2);
    const std::string stem = std::string("testdata/halstead_") + c.name;
    testing::expect_golden(stem + ".screen", out.screen.str());
    testing::expect_golden(stem + ".report", out.report.str());
  }
}

// An empty file: n = -2, N = 0, L = D = 1, everything else 0, the small negative reading.
TEST(HalsteadReport, AllCountsZero) {
  MetricStore store([] { return 1; });
  store.start_name_table("empty.ada");
  const HalsteadValues v = halstead_values(store, 1);
  EXPECT_EQ(v.vocabulary, -2);
  EXPECT_EQ(v.length, 0);
  EXPECT_EQ(v.theoretical_length, 0.0f);
  EXPECT_EQ(v.volume, 0.0f);
  EXPECT_EQ(v.level, 1.0f);
  EXPECT_EQ(v.difficulty, 1.0f);
  EXPECT_EQ(v.effort, 0.0f);
  EXPECT_EQ(v.difference, 0.0f);
  EXPECT_EQ(v.disparity, 0.0f);
  CapturedConsole out;
  halstead_report(out.console, store, 1);
  EXPECT_TRUE(has_line(out.report.str(), "Program Vocabulary [n = n1 + n2]..................    -2"));
  EXPECT_TRUE(has_line(out.report.str(), "A small negative disparity, indicating a well polished program."));
}

TEST(HalsteadReport, GuardedCases) {
  struct Case {
    const char* what;
    Counts counts;
    // One name: L = (2/2) * (-1/4) = -0.25. No repeat: n2 = 4, so TL = 2 * 1 + 4 * 2 = 10. No
    // operator: TL is 0 as a whole, although n2 is 3.
    float theoretical_length, level;
  };
  // No operator: TL and L fall back; one name only: n2 = -1 counts nothing in TL and makes
  // L negative; no repeated reference: L = 1.
  for (const Case c : {Case{"no operator", {0, 0, 5, 3}, 0.0f, 1.0f},
                       Case{"one name", {2, 1, 1, 4}, 2.0f, -0.25f},
                       Case{"no repeat", {2, 1, 6, 0}, 10.0f, 1.0f}}) {
    MetricStore store([] { return 1; });
    fill(store, c.counts);
    const HalsteadValues v = halstead_values(store, 1);
    EXPECT_EQ(v.theoretical_length, c.theoretical_length) << c.what;
    EXPECT_EQ(v.level, c.level) << c.what;
    EXPECT_EQ(v.difficulty, 1.0f / c.level) << c.what;
    EXPECT_EQ(v.effort, v.volume / c.level) << c.what;
  }
}

// Exactly two name entries with an operator and a repeat: L = 0, and nothing is printed.
TEST(HalsteadReport, LevelZeroIsAConstraintErrorBeforeAnyOutput) {
  MetricStore store([] { return 1; });
  // Two names give n2 = 0, so L = (2/1) * (0/1) = 0 and 1/L cannot be formed.
  fill(store, {1, 1, 2, 1});
  CapturedConsole out;
  try {
    halstead_report(out.console, store, 1);
    // Returns from the test, so the checks for empty output run only after a caught Failure.
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::CONSTRAINT_ERROR);
  }
  EXPECT_EQ(out.screen.str(), "");
  EXPECT_EQ(out.report.str(), "");
}

}  // namespace
}  // namespace lodestar
