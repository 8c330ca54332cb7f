#pragma once
// One file's row: everything the six reports of lodestar_gauge show for it, taken from its
// analysis, with the gates it broke. The writers see rows only, never the engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/engine/analysis.h"
#include "analyzer/metrics/report_figures.h"
#include "survey/survey_options.h"

namespace lodestar::survey {

// The figures of a row are the engine's own: the survey copies them as the engine derived them.
using lodestar::CommentFigures;
using lodestar::HalsteadFigures;
using lodestar::InventoryLine;
using lodestar::kOperatorCount;
using lodestar::NameFigures;
using lodestar::NestingFigures;
using lodestar::OperatorFigures;

/// The four gates, in the order they are checked and listed.
enum class Gate { MAX_NESTING, MIN_COMMENT_PERCENT, MAX_VOLUME, MAX_EFFORT };

/// The name of each gate in the output ("max_nesting"), indexed by Gate.
inline constexpr std::array<std::string_view, 4> kGateNames = {"max_nesting", "min_comment_percent",
                                                               "max_volume", "max_effort"};

/// A gate a file broke: the figure and the limit it passed.
struct GateBreak {
  Gate gate;     ///< which gate
  double value;  ///< the file's figure (a whole number, or the 32-bit V or E)
  double limit;  ///< the limit given
};

/// How a file's analysis failed.
struct FailureFigures {
  std::optional<FailureKind> kind;  ///< the named kind; empty for a failure of no named kind
  std::optional<int> line;          ///< the line the message shows, if it shows one
  std::string construct;            ///< PARSER_ERROR: the construct left incomplete
  std::optional<Report> report;     ///< the report that failed while printing, if one did
};

/// One file's row.
struct FileRecord {
  std::size_t index = 0;  ///< position in the walk
  std::string path;       ///< as walked (bytes; the writers make it valid UTF-8)
  std::string message;    ///< "ok", or the failure message on one line
  std::optional<FailureFigures> failure;  ///< how it failed; empty when every report printed
  std::vector<GateBreak> gate_breaks;     ///< the gates it broke, in gate order
  std::optional<bool> compilable;         ///< a compilation unit was recognised; empty after an analysis failure
  // Each report's figures, present when lodestar_gauge prints that report in full.
  std::optional<CommentFigures> comments;    ///< comment screen
  std::optional<NestingFigures> nesting;     ///< nesting screen (present with the comments)
  std::optional<OperatorFigures> operators;  ///< operator report
  std::optional<NameFigures> names;          ///< all three name inventories
  std::optional<HalsteadFigures> halstead;   ///< Halstead report
  std::string rendered;   ///< the writer's text for this row, built on a worker thread

  /// True when every report printed in full.
  bool ok() const { return !failure.has_value(); }
};

/// The row for the file at PATH, the INDEX-th of the walk, from its analysis RESULT, with the
/// GATES it breaks.
FileRecord make_record(std::size_t index, std::string path, const AnalysisResult& result, const Gates& gates);

/// The row of a file that was not analysed, failing with KIND at line 0: USE_ERROR for what
/// cannot be read (a directory that cannot be listed, a pipe, socket or device).
FileRecord failure_record(std::size_t index, std::string path, FailureKind kind = FailureKind::USE_ERROR);

/// What the rows add up to.
struct SurveyTotals {
  long long files = 0;        ///< rows
  long long analysed = 0;     ///< rows whose reports all printed
  long long failures = 0;     ///< rows that ended with a failure message
  long long gate_breaks = 0;  ///< rows that broke at least one gate
  long long lines = 0;        ///< lines of the analysed files
  long long comment_lines = 0;         ///< comment lines of the analysed files
  long long operator_occurrences = 0;  ///< operator occurrences of the analysed files

  /// Counts RECORD in.
  void add(const FileRecord& record);
  /// 100 * comment_lines / lines to one decimal; empty when there are no lines.
  std::optional<double> comment_percent() const;
};

}  // namespace lodestar::survey
