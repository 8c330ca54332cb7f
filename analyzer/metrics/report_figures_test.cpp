#include "analyzer/metrics/report_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "common/number_images.h"

namespace lodestar {
namespace {

/// Counts of a small file, filled as any recogniser would fill them: NAMES (which must
/// outlive the counts, whose names are views) of five kinds in turn, three lines.
RawCounts small_counts(const std::vector<std::string>& names) {
  static const NameKind kKinds[] = {NameKind::GLOBAL, NameKind::PROCEDURE, NameKind::VARIABLE, NameKind::BLOCK,
                                    NameKind::PACKAGE};
  RawCounts counts;
  counts.lines = 3;
  counts.comment_lines = 1;
  counts.operators[0] = 2;
  counts.constructs[0] = 1;
  counts.max_nesting_level = 1;
  counts.max_nesting_line = 2;
  counts.peaks = {1, 0, 0};
  counts.distinct_operators = 2;
  counts.total_operators = 3;
  for (std::size_t k = 0; k < names.size(); ++k) counts.names.push_back({names[k], kKinds[k % 5], static_cast<std::int64_t>(k)});
  counts.repeated_references = 4;
  return counts;
}

TEST(ReportFigures, EveryFigureFromTheRawCounts) {
  const std::vector<std::string> names = {"G", "P", "V", "B", "K"};
  const ReportFigures f = derive_figures(small_counts(names));
  ASSERT_FALSE(f.failure);
  ASSERT_TRUE(f.comments && f.nesting && f.operators && f.names && f.halstead);
  EXPECT_EQ(f.reports_printed(), kReportCount);
  EXPECT_EQ(f.comments->percent, 34);  // 1 / 3 * 100 + 0.5, rounded
  EXPECT_EQ(f.comments->band, CommentBand::REASONABLE);
  EXPECT_EQ(f.nesting->peaks, std::vector<std::int64_t>{1});  // depths 1 .. the deepest only
  EXPECT_EQ(f.operators->occurrences, 3);
  // The reports' order: units (package, procedure), data (variable, global), tasks and blocks.
  std::string order;
  for (const InventoryLine& line : f.names->inventory) order += line.name;
  EXPECT_EQ(order, "KPVGB");
  EXPECT_EQ(f.names->operands, 4);
  EXPECT_EQ(f.halstead->values.vocabulary, 5);  // n1 = 2, n2 = NAME_COUNT - 2 = 3
  EXPECT_EQ(f.halstead->values.length, 7);
  EXPECT_EQ(f.halstead->reals.volume, static_cast<double>(f.halstead->values.volume));
  EXPECT_EQ(f.halstead->reals.level, static_cast<double>(f.halstead->values.level));
  EXPECT_EQ(f.halstead->band, disparity_band(f.halstead->values.disparity));
}

// What would end a report while it prints is decided from the figures: the report it ends,
// its kind, and which figures there are (the inventories stay when one of them fails).
TEST(ReportFigures, FailuresThatEndAReport) {
  struct Case {
    const char* what;
    RawCounts counts;
    FailureKind kind;
    Report report;
    bool names;
  };
  const std::string long_name(kDotFillWidth + 1, 'n');
  const std::vector<std::string> names = {"G", "P", "V", "B", "K"};
  const std::vector<std::string> long_unit = {"G", long_name, "V", "B", "K"};
  const std::vector<std::string> long_data = {long_name, "P", "V", "B", "K"};
  const std::vector<std::string> long_block = {"G", "P", "V", long_name, "K"};
  const std::vector<std::string> two_names = {"G", "P"};
  std::vector<Case> cases;
  RawCounts no_lines = small_counts(names);
  no_lines.lines = 0;
  cases.push_back({"no lines", no_lines, FailureKind::NUMERIC_ERROR, Report::COMMENTS_AND_NESTING, false});
  cases.push_back({"long unit name", small_counts(long_unit), FailureKind::CONSTRAINT_ERROR,
                   Report::UNIT_NAMES, true});
  cases.push_back({"long data name", small_counts(long_data), FailureKind::CONSTRAINT_ERROR,
                   Report::DATA_NAMES, true});
  cases.push_back({"long block name", small_counts(long_block), FailureKind::CONSTRAINT_ERROR,
                   Report::TASKS_AND_BLOCKS, true});
  RawCounts overflow = small_counts(names);
  overflow.total_operators = 32767;  // N = N1 + N2 passes 16 bits
  cases.push_back({"N overflows", overflow, FailureKind::NUMERIC_ERROR, Report::HALSTEAD, true});
  RawCounts level_zero = small_counts(two_names);  // n2 = 0 with N2 > 0: L = 0, D infinite
  cases.push_back({"L = 0", level_zero, FailureKind::CONSTRAINT_ERROR, Report::HALSTEAD, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportFigures f = derive_figures(c.counts);
    ASSERT_TRUE(f.failure);
    EXPECT_EQ(f.failure->kind, c.kind);
    EXPECT_EQ(f.failure->report, c.report);
    EXPECT_EQ(f.reports_printed(), static_cast<int>(c.report));
    EXPECT_EQ(f.names.has_value(), c.names);
    EXPECT_FALSE(f.halstead);
  }
}

// Counts past 16 bits pass through where no Ada 83 rule bounds them, for recognisers with
// wider counters.
TEST(ReportFigures, CountsAreSixtyFourBit) {
  const std::vector<std::string> names = {"G", "P", "V", "B", "K"};
  RawCounts counts = small_counts(names);
  counts.operators[3] = 5'000'000'000;
  counts.constructs[2] = 70'000;
  const ReportFigures f = derive_figures(counts);
  ASSERT_TRUE(f.operators && f.nesting);
  EXPECT_EQ(f.operators->counts[3], 5'000'000'000);
  EXPECT_EQ(f.nesting->constructs[2], 70'000);
}

// The wide arithmetic of the later revisions: what fails in Ada 83 for a capacity or a 16-bit
// sum prints; Halstead's reals are doubles (2 log2 2 + 3 log2 3 exactly, not the 32-bit
// series), their 32-bit values the doubles rounded; only a level of 0 still fails.
TEST(ReportFigures, TheWideArithmetic) {
  const std::string long_name(kDotFillWidth + 1, 'n');
  const std::vector<std::string> names = {"G", "P", "V", "B", "K"};
  const std::vector<std::string> long_data = {long_name, "P", "V", "B", "K"};
  std::vector<std::pair<const char*, RawCounts>> cases;
  cases.emplace_back("small", small_counts(names));
  cases.emplace_back("long data name", small_counts(long_data));
  RawCounts overflow = small_counts(names);
  overflow.total_operators = 40'000'000'000;  // N past 16 and 32 bits
  cases.emplace_back("N overflows 16 bits", overflow);
  RawCounts no_lines = small_counts(names);
  no_lines.lines = 0;
  no_lines.comment_lines = 0;
  cases.emplace_back("no lines", no_lines);
  RawCounts comments = small_counts(names);
  comments.lines = 1;
  comments.comment_lines = 400;  // a percentage past 16 bits
  cases.emplace_back("comment percentage past 16 bits", comments);
  for (const auto& [what, counts] : cases) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(derive_figures(counts).failure || std::string(what) == "small");
    const ReportFigures f = derive_figures(counts, Arithmetic::WIDE);
    ASSERT_FALSE(f.failure);
    ASSERT_TRUE(f.comments && f.nesting && f.operators && f.names && f.halstead);
    const HalsteadFigures& h = *f.halstead;
    EXPECT_TRUE(h.double_precision);
    EXPECT_EQ(h.values.length, counts.total_operators + counts.repeated_references);
    EXPECT_DOUBLE_EQ(h.reals.theoretical_length, 2.0 + 3.0 * std::log2(3.0));
    EXPECT_DOUBLE_EQ(h.reals.volume, static_cast<double>(h.values.length) * std::log2(5.0));
    EXPECT_DOUBLE_EQ(h.reals.level, (2.0 / 2.0) * (3.0 / 4.0));
    EXPECT_DOUBLE_EQ(h.reals.effort, h.reals.volume / h.reals.level);
    EXPECT_EQ(h.values.volume, static_cast<float>(h.reals.volume));
    EXPECT_EQ(h.values.effort, static_cast<float>(h.reals.effort));
  }
  EXPECT_EQ(derive_figures(no_lines, Arithmetic::WIDE).comments->percent, 0);
  EXPECT_EQ(derive_figures(no_lines, Arithmetic::WIDE).halstead->reals.disparity, 0.0);
  EXPECT_EQ(derive_figures(comments, Arithmetic::WIDE).comments->percent, 40'001);  // 400 / 1 * 100 + 0.5, rounded
  EXPECT_EQ(derive_figures(small_counts(names), Arithmetic::WIDE).comments->percent, 34);

  const std::vector<std::string> two_names = {"G", "P"};  // n2 = 0 with N2 > 0: L = 0
  const ReportFigures level_zero = derive_figures(small_counts(two_names), Arithmetic::WIDE);
  ASSERT_TRUE(level_zero.failure);
  EXPECT_EQ(level_zero.failure->kind, FailureKind::CONSTRAINT_ERROR);
  EXPECT_EQ(level_zero.failure->report, Report::HALSTEAD);
  EXPECT_FALSE(level_zero.halstead);
}

}  // namespace
}  // namespace lodestar
