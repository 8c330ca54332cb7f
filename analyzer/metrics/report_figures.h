#pragma once
// The figures of the six reports, derived once from the raw counts of an analysis: what
// lodestar_gauge prints and what the survey copies into its rows.
//
// Counts are 64-bit in every figure, so a recogniser without the 16-bit counters of Ada 83
// fills the same structs. Halstead's reals are kept twice: as the 32-bit values the Ada 83
// reports round and print (HalsteadValues), and as doubles (HalsteadReals) that in Ada 83
// mode hold exactly those 32-bit values and that a double-precision mode fills with its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/metrics/metric_store.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

/// The six reports, in the order they are printed.
enum class Report { COMMENTS_AND_NESTING, OPERATORS, UNIT_NAMES, DATA_NAMES, TASKS_AND_BLOCKS, HALSTEAD };

/// Number of reports.
inline constexpr int kReportCount = 6;

/// Number of operators counted (element codes kFirstOperator..kLastOperator).
inline constexpr int kOperatorCount = kLastOperator - kFirstOperator + 1;

/// The four assessments of the comment percentage, from the highest band down.
enum class CommentBand { EXTREMELY_HIGH, FAIRLY_HIGH, REASONABLE, LOW };

/// The four ways the disparity is read, from the largest disparity down.
enum class DisparityBand { VERY_LARGE_POSITIVE, SMALL_POSITIVE, SMALL_NEGATIVE, LARGE_NEGATIVE };

/// The comment screen: lines, comment lines, percentage and its assessment.
struct CommentFigures {
  std::int64_t lines = 0;          ///< "Total number of lines parsed"
  std::int64_t comment_lines = 0;  ///< "Total number of comment lines parsed"
  std::int64_t percent = 0;        ///< "Percentage of comments in the file"
  CommentBand band = CommentBand::LOW;  ///< the assessment shown
};

/// The nesting screen.
struct NestingFigures {
  std::array<std::int64_t, kConstructKinds> constructs{};  ///< each construct's count, in construct order
  std::int64_t max_level = 0;       ///< "Maximum nesting level"
  std::int64_t max_level_line = 0;  ///< "Initial occurence line number"
  std::vector<std::int64_t> peaks;  ///< peaks[k]: "Total nesting k+1 deep occured" times, depths 1..max_level
};

/// The operator report.
struct OperatorFigures {
  std::array<std::int64_t, kOperatorCount> counts{};       ///< each operator's count, in element code order
  std::array<std::int64_t, kConstructKinds> constructs{};  ///< each construct's count
  std::int64_t distinct = 0;     ///< "Number of individual operators used"
  std::int64_t occurrences = 0;  ///< "Total number of occurences"
};

/// One line of a name inventory.
struct InventoryLine {
  std::string name;              ///< the name as written
  NameKind kind = NameKind::VARIABLE;  ///< the inventory it is listed under
  std::int64_t references = 0;   ///< "REFERENCED"
};

/// The three name inventories.
struct NameFigures {
  std::vector<InventoryLine> inventory;  ///< in the reports' order: by kind, then table order
  std::int64_t operands = 0;             ///< "Total number of operands used"
  std::int64_t operand_occurrences = 0;  ///< "Total number of occurences, all operands"
};

/// Halstead's measures of one file as the Ada 83 report computes them: the counts, and every
/// real stored as a 32-bit value (the value the report rounds and prints).
struct HalsteadValues {
  std::int64_t distinct_operators = 0;    ///< n1
  std::int64_t distinct_operands = 0;     ///< n2 = NAME_COUNT - 2
  std::int64_t operator_occurrences = 0;  ///< N1
  std::int64_t operand_occurrences = 0;   ///< N2 (the repeated references)
  std::int64_t vocabulary = 0;            ///< n = n1 + n2
  std::int64_t length = 0;                ///< N = N1 + N2
  float theoretical_length = 0;  ///< TL = n1 log2 n1 + n2 log2 n2
  float difference = 0;          ///< TL - N
  float disparity = 0;           ///< difference per line parsed
  float volume = 0;              ///< V = N log2 n
  float level = 0;               ///< L = (2 / n1) (n2 / N2)
  float difficulty = 0;          ///< D = 1 / L
  float effort = 0;              ///< E = V / L
};

/// The reals of HalsteadValues in double precision: in Ada 83 mode each holds exactly the
/// 32-bit value beside it; a double-precision mode fills them with its own values.
struct HalsteadReals {
  double theoretical_length = 0;  ///< TL
  double difference = 0;          ///< TL - N
  double disparity = 0;           ///< difference per line parsed
  double volume = 0;              ///< V
  double level = 0;               ///< L
  double difficulty = 0;          ///< D
  double effort = 0;              ///< E
};

/// The Halstead report. After the Ada 83 derivation the reals are the 32-bit values, held
/// twice; after the wide derivation (Arithmetic::WIDE) the doubles are its own, computed in
/// double precision, and the 32-bit values are those doubles rounded to the nearest 32-bit
/// value, for the texts that show a real rounded to one decimal.
struct HalsteadFigures {
  HalsteadValues values;  ///< the four counts, n, N and the 32-bit reals the report rounds
  HalsteadReals reals;    ///< the same reals as doubles
  DisparityBand band = DisparityBand::SMALL_NEGATIVE;  ///< the reading shown
  bool double_precision = false;  ///< the doubles are the wide derivation's own
};

/// A failure that ends a report while it prints, decided from the figures.
struct PrintFailure {
  FailureKind kind = FailureKind::CONSTRAINT_ERROR;  ///< what the report raises
  Report report = Report::COMMENTS_AND_NESTING;      ///< the report that raises it
};

/// The figures of all six reports. A part is present when its report can print it; the
/// derivation stops at the first report that fails (see failure), except the inventories,
/// which are kept when one of them fails: the lines before the name that fails print.
struct ReportFigures {
  std::optional<CommentFigures> comments;    ///< comment screen
  std::optional<NestingFigures> nesting;     ///< nesting screen (present with the comments)
  std::optional<OperatorFigures> operators;  ///< operator report
  std::optional<NameFigures> names;          ///< the three name inventories
  std::optional<HalsteadFigures> halstead;   ///< Halstead report
  std::optional<PrintFailure> failure;       ///< the first report that fails while printing

  /// How many reports print in full: 6 without a failure, fewer after one.
  int reports_printed() const { return failure ? static_cast<int>(failure->report) : kReportCount; }
};

/// One name of the name table as a recogniser leaves it.
struct RawName {
  std::string_view text;         ///< the name as written
  NameKind kind = NameKind::VARIABLE;  ///< its kind
  std::int64_t references = 0;   ///< references counted for it
};

/// The raw counts of one analysis, the input of the derivation: the Ada 83 recogniser fills
/// them from its MetricStore, another recogniser from its own tally.
struct RawCounts {
  std::int64_t lines = 0;          ///< lines parsed (the line the analysis ended on)
  std::int64_t comment_lines = 0;  ///< comment lines with content
  std::array<std::int64_t, kOperatorCount> operators{};    ///< each operator's occurrences
  std::array<std::int64_t, kConstructKinds> constructs{};  ///< each decision construct's count
  std::int64_t max_nesting_level = 0;  ///< deepest nesting of decision constructs
  std::int64_t max_nesting_line = 0;   ///< the line it was first reached on
  std::vector<std::int64_t> peaks;     ///< peaks[k]: times the nesting peaked at depth k+1, as far as counted
  std::int64_t distinct_operators = 0;   ///< operators and constructs used at least once (n1)
  std::int64_t total_operators = 0;      ///< their occurrences (N1)
  std::vector<RawName> names;            ///< the name table in order of first occurrence
  std::int64_t repeated_references = 0;  ///< references after the first (N2)
};

/// The raw counts of STORE after an analysis that ended on line LINES with COMMENT_LINES
/// comment lines; the names are views into STORE.
RawCounts raw_counts(const MetricStore& store, std::int64_t lines, std::int64_t comment_lines);

/// The arithmetic a derivation of the figures uses.
enum class Arithmetic {
  /// The Ada 83 program's: 16-bit sums, the comment percentage as a 16-bit integer,
  /// Halstead's reals as 32-bit values, and a name longer than the inventories' dot-filled
  /// label ends the inventory that lists it.
  ADA_83,
  /// The later revisions': 64-bit counts and sums, the comment percentage as a 64-bit
  /// integer (0 for no lines), Halstead's reals in double precision, names of any length.
  /// Only a difficulty or effort that is not a number (a level of 0: no operands, some
  /// references) fails the Halstead report, with CONSTRAINT_ERROR.
  WIDE,
};

/// Every figure of the six reports from COUNTS, with the ARITHMETIC given.
ReportFigures derive_figures(const RawCounts& counts, Arithmetic arithmetic = Arithmetic::ADA_83);

/// The comment percentage shown for COMMENT_LINES comments in LINES lines: C / T * 100 + 0.5,
/// rounded to the nearest integer (so it sits about one half above the plain percentage);
/// NUMERIC_ERROR for no lines, CONSTRAINT_ERROR outside the 16-bit range.
int comment_percentage(std::int64_t comment_lines, std::int64_t lines);

/// The band whose assessment text the comment screen shows for PERCENTAGE.
CommentBand comment_band(std::int64_t percentage);

/// The natural logarithm of X for X >= 1 (a Chebyshev series after halving X below 2),
/// 0 for X <= 0; the result is a 32-bit value.
float ln(float x);
/// LN (X) / LN (2.0), both stored as 32-bit values before the division.
float log2(float x);

/// The band of DISPARITY, compared with the 32-bit constants 0.6, 0.0 and -0.5.
DisparityBand disparity_band(float disparity);

}  // namespace lodestar
