#include "analyzer/metrics/report_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "analyzer/metrics/name_inventory_report.h"
#include "common/number_images.h"
#include "common/numbers.h"

namespace lodestar {

namespace {

/// Coefficients of the series for ln on [1, 2), as 32-bit values.
constexpr std::array<float, 6> kLnSeries = {
    0.6862915f, 0.0067341785f, 0.00011894142f, 2.5009347E-6f, 5.7260501E-8f, 1.3791205E-9f,
};
constexpr double kLnOfTwo = 0.69314718;

/// The lowest percentage of each comment band, from the highest band down; the first band
/// whose bound the percentage reaches is taken, and one below every bound (a negative
/// percentage) shares the highest band.
constexpr std::array<int, 4> kCommentBandBounds = {85, 50, 20, 0};

/// The report that lists the names of each kind, indexed by NameKind.
constexpr std::array<Report, 8> inventory_reports() {
  std::array<Report, 8> reports{};
  for (NameKind kind : kUnitNameKinds) reports[static_cast<std::size_t>(kind)] = Report::UNIT_NAMES;
  for (NameKind kind : kDataNameKinds) reports[static_cast<std::size_t>(kind)] = Report::DATA_NAMES;
  for (NameKind kind : kTaskAndBlockKinds) reports[static_cast<std::size_t>(kind)] = Report::TASKS_AND_BLOCKS;
  return reports;
}
constexpr std::array<Report, 8> kInventoryReportOf = inventory_reports();

bool fits16(std::int64_t value) { return value >= kInt16Min && value <= kInt16Max; }

/// VALUE as a 32-bit real, or empty when it leaves the 32-bit range (or is not a number):
/// the assignment would be a constraint error.
std::optional<float> real32(double value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return store32(value);
}

/// The comment percentage, or the failure computing it raises.
std::optional<FailureKind> percentage_of(std::int64_t comment_lines, std::int64_t lines, int& percentage) {
  if (lines == 0) return FailureKind::NUMERIC_ERROR;
  const double rounded = std::round(static_cast<double>(comment_lines) / static_cast<double>(lines) * 100.0 + 0.5);
  if (rounded > kInt16Max || rounded < kInt16Min) return FailureKind::CONSTRAINT_ERROR;
  percentage = static_cast<int>(rounded);
  return std::nullopt;
}

/// The name table in the reports' order: the kinds in the order of the three inventories,
/// each kind in table order.
std::vector<InventoryLine> inventory_of(const std::vector<RawName>& names) {
  // The position of each kind in the reports' order, then one pass to count and one to place.
  std::array<std::size_t, 8> rank{};
  std::size_t next = 0;
  for (std::span<const NameKind> kinds : {std::span<const NameKind>(kUnitNameKinds), std::span<const NameKind>(kDataNameKinds),
                                          std::span<const NameKind>(kTaskAndBlockKinds)})
    for (NameKind kind : kinds) rank[static_cast<std::size_t>(kind)] = next++;
  std::array<std::size_t, 9> start{};
  for (const RawName& name : names) ++start[rank[static_cast<std::size_t>(name.kind)] + 1];
  for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
  std::vector<InventoryLine> inventory(names.size());
  for (const RawName& name : names)
    inventory[start[rank[static_cast<std::size_t>(name.kind)]]++] = InventoryLine{std::string(name.text), name.kind, name.references};
  return inventory;
}

/// The Halstead measures of COUNTS, or the failure computing them raises: NUMERIC_ERROR when
/// n or N overflows 16 bits or there are no lines, CONSTRAINT_ERROR when a real leaves the
/// 32-bit range (a level of 0 makes the difficulty infinite).
std::optional<FailureKind> halstead_of(const RawCounts& counts, HalsteadValues& v) {
  const std::int64_t n1 = counts.distinct_operators;
  const std::int64_t big_n1 = counts.total_operators;
  const std::int64_t n2 = static_cast<std::int64_t>(counts.names.size()) - 2;
  const std::int64_t big_n2 = counts.repeated_references;
  v.distinct_operators = n1;
  v.distinct_operands = n2;
  v.operator_occurrences = big_n1;
  v.operand_occurrences = big_n2;
  v.vocabulary = n1 + n2;
  if (!fits16(v.vocabulary)) return FailureKind::NUMERIC_ERROR;
  v.length = big_n1 + big_n2;
  if (!fits16(v.length)) return FailureKind::NUMERIC_ERROR;
  const double n1_real = static_cast<double>(n1);
  const double n2_real = static_cast<double>(n2);
  std::optional<float> r = 0.0f;
  if (n1 != 0 && n2 != 0)
    r = real32(n1_real * log2(static_cast<float>(n1)) + n2_real * log2(static_cast<float>(n2)));
  if (!r) return FailureKind::CONSTRAINT_ERROR;
  v.theoretical_length = *r;
  if (!(r = real32(static_cast<double>(v.theoretical_length) - static_cast<double>(v.length)))) return FailureKind::CONSTRAINT_ERROR;
  v.difference = *r;
  if (counts.lines == 0) return FailureKind::NUMERIC_ERROR;
  if (!(r = real32(static_cast<double>(v.difference) / static_cast<double>(counts.lines)))) return FailureKind::CONSTRAINT_ERROR;
  v.disparity = *r;
  if (!(r = real32(static_cast<double>(v.length) * log2(static_cast<float>(v.vocabulary))))) return FailureKind::CONSTRAINT_ERROR;
  v.volume = *r;
  r = 1.0f;
  if (n1 != 0 && big_n2 != 0) r = real32((2.0 / n1_real) * (n2_real / static_cast<double>(big_n2)));
  if (!r) return FailureKind::CONSTRAINT_ERROR;
  v.level = *r;
  if (!(r = real32(1.0 / static_cast<double>(v.level)))) return FailureKind::CONSTRAINT_ERROR;
  v.difficulty = *r;
  if (!(r = real32(static_cast<double>(v.volume) / static_cast<double>(v.level)))) return FailureKind::CONSTRAINT_ERROR;
  v.effort = *r;
  return std::nullopt;
}

/// X log2 X in double precision, 0 for X <= 0 (as the Ada 83 logarithm is 0 there).
double x_log2_x(double x) { return x > 0 ? x * std::log2(x) : 0.0; }

/// The Halstead measures of COUNTS in double precision into R, and R rounded to 32-bit
/// values into V; CONSTRAINT_ERROR when the difficulty or effort is not finite (a level of 0).
std::optional<FailureKind> wide_halstead_of(const RawCounts& counts, HalsteadValues& v, HalsteadReals& r) {
  const std::int64_t n1 = counts.distinct_operators;
  const std::int64_t n2 = static_cast<std::int64_t>(counts.names.size()) - 2;
  const std::int64_t big_n2 = counts.repeated_references;
  v.distinct_operators = n1;
  v.distinct_operands = n2;
  v.operator_occurrences = counts.total_operators;
  v.operand_occurrences = big_n2;
  v.vocabulary = n1 + n2;
  v.length = counts.total_operators + big_n2;
  const auto n1_real = static_cast<double>(n1);
  const auto n2_real = static_cast<double>(n2);
  r.theoretical_length = n1 != 0 && n2 != 0 ? x_log2_x(n1_real) + x_log2_x(n2_real) : 0.0;
  r.difference = r.theoretical_length - static_cast<double>(v.length);
  r.disparity = counts.lines != 0 ? r.difference / static_cast<double>(counts.lines) : 0.0;
  r.volume = v.vocabulary > 0 ? static_cast<double>(v.length) * std::log2(static_cast<double>(v.vocabulary)) : 0.0;
  r.level = n1 != 0 && big_n2 != 0 ? (2.0 / n1_real) * (n2_real / static_cast<double>(big_n2)) : 1.0;
  r.difficulty = 1.0 / r.level;
  r.effort = r.volume / r.level;
  if (!std::isfinite(r.difficulty) || !std::isfinite(r.effort)) return FailureKind::CONSTRAINT_ERROR;
  v.theoretical_length = static_cast<float>(r.theoretical_length);
  v.difference = static_cast<float>(r.difference);
  v.disparity = static_cast<float>(r.disparity);
  v.volume = static_cast<float>(r.volume);
  v.level = static_cast<float>(r.level);
  v.difficulty = static_cast<float>(r.difficulty);
  v.effort = static_cast<float>(r.effort);
  return std::nullopt;
}

/// The band of a double-precision DISPARITY, compared with 0.6, 0.0 and -0.5.
DisparityBand wide_disparity_band(double disparity) {
  if (disparity > 0.6) return DisparityBand::VERY_LARGE_POSITIVE;
  if (disparity > 0.0) return DisparityBand::SMALL_POSITIVE;
  if (disparity > -0.5) return DisparityBand::SMALL_NEGATIVE;
  return DisparityBand::LARGE_NEGATIVE;
}

/// The comment percentage of the wide arithmetic: C / T * 100 + 0.5 rounded, 0 for no lines.
std::int64_t wide_percentage(std::int64_t comment_lines, std::int64_t lines) {
  if (lines == 0) return 0;
  return static_cast<std::int64_t>(std::llround(static_cast<double>(comment_lines) / static_cast<double>(lines) * 100.0 + 0.5));
}

/// The doubles that hold exactly the 32-bit reals of V.
HalsteadReals reals_of(const HalsteadValues& v) {
  return {v.theoretical_length, v.difference, v.disparity, v.volume, v.level, v.difficulty, v.effort};
}

}  // namespace

RawCounts raw_counts(const MetricStore& store, std::int64_t lines, std::int64_t comment_lines) {
  RawCounts counts;
  counts.lines = lines;
  counts.comment_lines = comment_lines;
  for (int code = kFirstOperator; code <= kLastOperator; ++code)
    counts.operators[static_cast<std::size_t>(code - kFirstOperator)] = store.operator_count(code);
  for (int k = 0; k < kConstructKinds; ++k)
    counts.constructs[static_cast<std::size_t>(k)] = store.construct_count(static_cast<ConstructKind>(k));
  counts.max_nesting_level = store.max_nesting_level();
  counts.max_nesting_line = store.max_nesting_line();
  for (int depth = 1; depth <= kMaxPeakDepth; ++depth) counts.peaks.push_back(store.peak_count(depth));
  counts.distinct_operators = store.distinct_operators();
  counts.total_operators = store.total_operators();
  counts.names.reserve(static_cast<std::size_t>(store.name_count()));
  for (int k = 0; k < store.name_count(); ++k) {
    const NameEntry& entry = store.name(k);
    counts.names.push_back(RawName{entry.text, entry.kind, entry.references.value()});
  }
  counts.repeated_references = store.repeated_references();
  return counts;
}

ReportFigures derive_figures(const RawCounts& counts, Arithmetic arithmetic) {
  ReportFigures figures;
  const auto fail = [&figures](FailureKind kind, Report report) { figures.failure = PrintFailure{kind, report}; };
  const bool wide = arithmetic == Arithmetic::WIDE;

  std::int64_t percentage = 0;
  if (wide) {
    percentage = wide_percentage(counts.comment_lines, counts.lines);
  } else {
    int narrow = 0;
    if (const auto failure = percentage_of(counts.comment_lines, counts.lines, narrow)) {
      fail(*failure, Report::COMMENTS_AND_NESTING);
      return figures;
    }
    percentage = narrow;
  }
  figures.comments = CommentFigures{counts.lines, counts.comment_lines, percentage, comment_band(percentage)};
  NestingFigures nesting;
  nesting.constructs = counts.constructs;
  nesting.max_level = counts.max_nesting_level;
  nesting.max_level_line = counts.max_nesting_line;
  const std::size_t depths = std::min(static_cast<std::size_t>(std::max<std::int64_t>(counts.max_nesting_level, 0)), counts.peaks.size());
  nesting.peaks.assign(counts.peaks.begin(), counts.peaks.begin() + static_cast<std::ptrdiff_t>(depths));
  figures.nesting = std::move(nesting);

  OperatorFigures operators;
  operators.counts = counts.operators;
  operators.constructs = counts.constructs;
  operators.distinct = counts.distinct_operators;
  operators.occurrences = counts.total_operators;
  figures.operators = operators;

  NameFigures names;
  names.inventory = inventory_of(counts.names);
  names.operands = static_cast<std::int64_t>(counts.names.size()) - 1;
  names.operand_occurrences = counts.repeated_references;
  // A name longer than the dot-filled label ends the inventory that lists it; the inventory
  // is in the reports' order, so the first such name is in the first report that fails.
  for (const InventoryLine& line : names.inventory) {
    if (!wide && static_cast<std::int64_t>(line.name.size()) > kDotFillWidth) {
      fail(FailureKind::CONSTRAINT_ERROR, kInventoryReportOf[static_cast<std::size_t>(line.kind)]);
      break;
    }
  }
  figures.names = std::move(names);
  if (figures.failure) return figures;

  HalsteadValues values;
  if (wide) {
    HalsteadReals reals;
    if (const auto failure = wide_halstead_of(counts, values, reals)) {
      fail(*failure, Report::HALSTEAD);
      return figures;
    }
    figures.halstead = HalsteadFigures{values, reals, wide_disparity_band(reals.disparity), true};
    return figures;
  }
  if (const auto failure = halstead_of(counts, values)) {
    fail(*failure, Report::HALSTEAD);
    return figures;
  }
  figures.halstead = HalsteadFigures{values, reals_of(values), disparity_band(values.disparity)};
  return figures;
}

float ln(float x) {
  if (x <= 0.0f) return 0.0f;
  float y = x;
  int k = 0;
  while (y >= 2.0f) {
    y = store32(y / 2.0);
    ++k;
  }
  const float t = store32(3.0 * (y - 1.0) / (y + 1.0));
  const float u = store32(4.0 * t * t - 2.0);
  float b0 = 0.0f;
  float b1 = 0.0f;
  for (int i = static_cast<int>(kLnSeries.size()) - 1; i >= 0; --i) {
    const float b2 = b1;
    b1 = b0;
    b0 = store32(static_cast<double>(u) * b1 - b2 + kLnSeries[static_cast<std::size_t>(i)]);
  }
  return store32(k * kLnOfTwo + static_cast<double>(t) * (static_cast<double>(b0) - b1));
}

float log2(float x) {
  const float numerator = ln(x);
  const float denominator = ln(2.0f);
  return store32(static_cast<double>(numerator) / denominator);
}

int comment_percentage(std::int64_t comment_lines, std::int64_t lines) {
  int percentage = 0;
  if (const auto failure = percentage_of(comment_lines, lines, percentage)) raise_failure(*failure, "comment percentage");
  return percentage;
}

CommentBand comment_band(std::int64_t percentage) {
  for (std::size_t k = 0; k < kCommentBandBounds.size(); ++k)
    if (percentage >= kCommentBandBounds[k]) return static_cast<CommentBand>(k);
  return CommentBand::EXTREMELY_HIGH;
}

DisparityBand disparity_band(float disparity) {
  if (disparity > 0.6f) return DisparityBand::VERY_LARGE_POSITIVE;
  if (disparity > 0.0f) return DisparityBand::SMALL_POSITIVE;
  if (disparity > -0.5f) return DisparityBand::SMALL_NEGATIVE;
  return DisparityBand::LARGE_NEGATIVE;
}

}  // namespace lodestar
