#pragma once
// One analysis of one Ada source: reader, scanner, token stream, parser and metric store,
// ending in one result. lodestar_gauge prints its screens from the result; the survey turns
// it into a row. An analysis owns everything it uses, so analyses run side by side.

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/metric_store.h"
#include "common/failure.h"

namespace lodestar {

/// The six reports, in the order they are printed.
enum class Report { COMMENTS_AND_NESTING, OPERATORS, UNIT_NAMES, DATA_NAMES, TASKS_AND_BLOCKS, HALSTEAD };

/// Number of reports.
inline constexpr int kReportCount = 6;

/// Where in the analysis a failure happened.
enum class AnalysisPhase {
  STARTING,  ///< opening the source or reading its first two tokens
  PARSING,   ///< during the parse
  TOTALLING, ///< counting the operator totals after a successful parse
  PRINTING,  ///< in a report, which raises it while printing
};

/// How an analysis failed.
struct AnalysisFailure {
  std::optional<FailureKind> kind;  ///< the named kind; empty for a failure of no named kind
  int line = 0;                     ///< CURRENT_LINE_NUMBER when it happened (0 before the first token)
  std::string_view construct;       ///< PARSER_ERROR: the label of the construct left incomplete
  AnalysisPhase phase = AnalysisPhase::STARTING;  ///< where it happened
  Report report = Report::COMMENTS_AND_NESTING;   ///< PRINTING: the report that raises it
};

/// Everything one analysis found.
struct AnalysisResult {
  MetricStore store{nullptr};   ///< the final counts (operator totals counted after a parse)
  bool compilable = false;      ///< at least one compilation unit was recognised
  double parse_seconds = 0;     ///< how long the parse took
  int lines = 0;                ///< CURRENT_LINE_NUMBER where the analysis ended (lines parsed)
  int comment_lines = 0;        ///< COMMENT_LINE_COUNT where it ended
  int comment_percentage = 0;   ///< the comment report's percentage (when that report prints)
  HalsteadValues halstead;      ///< the Halstead report's values (when that report prints)
  std::optional<AnalysisFailure> failure;  ///< empty when every report prints in full

  /// How many reports print in full: 6 without a failure, fewer after one.
  int reports_printed() const;
  /// True when REPORT prints in full.
  bool printed(Report report) const { return static_cast<int>(report) < reports_printed(); }
};

/// Analyses SOURCE from its current position; NAME is the file's name for the name table.
AnalysisResult analyse(std::istream& source, std::string_view name = {});
/// Analyses BYTES held in memory, read in place (they must outlive the call).
AnalysisResult analyse_bytes(std::string_view bytes, std::string_view name = {});
/// Opens the file PATH and analyses it. A file that is gone is a NAME_ERROR failure at line
/// 0; one that cannot be opened for reading (no permission, a directory) a USE_ERROR.
AnalysisResult analyse_file(const std::string& path);

}  // namespace lodestar
