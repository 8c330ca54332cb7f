#pragma once
// One file's row: everything the six reports of lodestar_gauge show for it, taken from its
// analysis, with the gates it broke. The writers see rows only, never the engine.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/engine/analysis.h"
#include "analyzer/metrics/comment_report.h"
#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/metric_store.h"
#include "analyzer/scanner/reserved_words.h"
#include "survey/gate.h"
#include "survey/survey_options.h"
#include "survey/vocabulary.h"

namespace lodestar::survey {

/// The comment screen: lines, comment lines, percentage and its assessment.
struct CommentFigures {
  int lines = 0;          ///< "Total number of lines parsed"
  int comment_lines = 0;  ///< "Total number of comment lines parsed"
  int percent = 0;        ///< "Percentage of comments in the file"
  CommentBand band = CommentBand::LOW;  ///< the assessment shown
};

/// The nesting screen.
struct NestingFigures {
  std::array<int, kConstructKinds> constructs{};  ///< each construct's count, in construct order
  int max_level = 0;       ///< "Maximum nesting level"
  int max_level_line = 0;  ///< "Initial occurence line number"
  std::vector<int> peaks;  ///< peaks[k]: "Total nesting k+1 deep occured" times, depths 1..max_level
};

/// The operator report.
struct OperatorFigures {
  std::array<int, kOperatorCount> counts{};       ///< each operator's count, in element code order
  std::array<int, kConstructKinds> constructs{};  ///< each construct's count
  int distinct = 0;     ///< "Number of individual operators used"
  int occurrences = 0;  ///< "Total number of occurences"
};

/// One line of a name inventory.
struct InventoryLine {
  std::string name;     ///< the name as written
  NameKind kind;        ///< the inventory it is listed under
  int references = 0;   ///< "REFERENCED"
};

/// The three name inventories.
struct NameFigures {
  std::vector<InventoryLine> inventory;  ///< in the reports' order: by kind, then table order
  int operands = 0;              ///< "Total number of operands used"
  int operand_occurrences = 0;   ///< "Total number of occurences, all operands"
};

/// The Halstead report.
struct HalsteadFigures {
  HalsteadValues values;  ///< the four counts, n, N and the 32-bit reals the report rounds
  DisparityBand band = DisparityBand::SMALL_NEGATIVE;  ///< the reading shown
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
  Outcome outcome = Outcome::OK;  ///< how its survey ended
  std::string message;    ///< "ok", the failure message on one line, or the outcome's notice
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
/// GATES it breaks. A file that is not compilable, and did not fail, has that outcome, the
/// notice lodestar_gauge shows for it as its message and no gate checked.
FileRecord make_record(std::size_t index, std::string path, const AnalysisResult& result, const Gates& gates);

/// The row of a file that was not analysed, failing with KIND at line 0: USE_ERROR for what
/// cannot be read (a directory that cannot be listed, a pipe, socket or device).
FileRecord failure_record(std::size_t index, std::string path, FailureKind kind = FailureKind::USE_ERROR);

}  // namespace lodestar::survey
