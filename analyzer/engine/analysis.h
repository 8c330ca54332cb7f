#pragma once
// One analysis of one Ada source: reader, scanner, token stream, parser and metric store,
// ending in one result that carries every figure of the six reports. lodestar_gauge prints
// its screens from the result's figures; the survey copies them into a row.
// An analysis owns everything it uses, so analyses run side by side.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "analyzer/metrics/metric_store.h"
#include "analyzer/metrics/report_figures.h"
#include "analyzer/metrics/unit_figures.h"
#include "common/analysis_options.h"
#include "common/failure.h"

namespace lodestar {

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
  std::int64_t line = 0;            ///< CURRENT_LINE_NUMBER when it happened (0 before the first token)
  std::string_view construct;       ///< PARSER_ERROR: the label of the construct left incomplete
  AnalysisPhase phase = AnalysisPhase::STARTING;  ///< where it happened
  Report report = Report::COMMENTS_AND_NESTING;   ///< PRINTING: the report that raises it
  std::string text;                 ///< the failure's message on one line (see failure_text)
};

/// Everything one analysis found.
struct AnalysisResult {
  MetricStore store{nullptr};   ///< the raw counts the figures come from (operator totals counted after a parse)
  bool compilable = false;      ///< at least one compilation unit was recognised
  bool only_pragmas = false;    ///< a later revision: the source holds pragmas and no compilation unit
  double parse_seconds = 0;     ///< how long the parse took
  std::int64_t lines = 0;          ///< CURRENT_LINE_NUMBER where the analysis ended (lines parsed)
  std::int64_t comment_lines = 0;  ///< COMMENT_LINE_COUNT where it ended
  ReportFigures figures;        ///< the reports' figures, derived once after a parse that ended
  std::optional<AnalysisFailure> failure;  ///< empty when every report prints in full
  std::optional<FileUnits> units;  ///< present when AnalysisOptions::per_unit asked for it and the parse reached the end

  /// How many reports print in full: 6 without a failure, fewer after one.
  int reports_printed() const;
  /// True when REPORT prints in full.
  bool printed(Report report) const { return static_cast<int>(report) < reports_printed(); }
};

/// Analyses SOURCE from its current position as OPTIONS ask; NAME is the file's name for
/// the name table. OPTIONS.revision chooses the recogniser: ADA_83 the Ada 83 recogniser,
/// with the interactive program's capacities and arithmetic; a later revision the modern
/// recogniser, with 64-bit counts, no capacities and Halstead in double precision
/// (Arithmetic::WIDE). A later revision's failures: a construct its syntax does not allow is
/// PARSER_ERROR with the construct's label ("Incomplete <construct> at line number N"), a
/// malformed token PARSER_ERROR with the construct "Token", nesting past the depth guard
/// STORAGE_ERROR; each at the line the recogniser stood at.
AnalysisResult analyse(std::istream& source, std::string_view name = {}, const AnalysisOptions& options = {});
/// Analyses BYTES held in memory, read in place (they must outlive the call).
AnalysisResult analyse_bytes(std::string_view bytes, std::string_view name = {}, const AnalysisOptions& options = {});
/// Opens the file PATH and analyses it. A file that is gone is a NAME_ERROR failure at line
/// 0; one that cannot be opened for reading (no permission, a directory) a USE_ERROR.
AnalysisResult analyse_file(const std::string& path, const AnalysisOptions& options = {});

}  // namespace lodestar
