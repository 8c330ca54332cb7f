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
#include "survey/gate.h"
#include "survey/survey_options.h"
#include "survey/unit_totals.h"
#include "survey/vocabulary.h"

namespace lodestar::survey {

// The figures of a row are the engine's own: the survey copies them as the engine derived them.
using lodestar::CommentFigures;
using lodestar::HalsteadFigures;
using lodestar::InventoryLine;
using lodestar::kOperatorCount;
using lodestar::NameFigures;
using lodestar::NestingFigures;
using lodestar::OperatorFigures;

/// How a file's analysis failed.
struct FailureFigures {
  std::optional<FailureKind> kind;  ///< the named kind; empty for a failure of no named kind
  std::optional<int> line;          ///< the line the message shows, if it shows one
  std::string construct;            ///< PARSER_ERROR: the construct left incomplete
  std::optional<Report> report;     ///< the report that failed while printing, if one did
};

/// One unit of a file's row: its figures, as the engine counted them, and the unit gates it broke.
struct UnitRecord {
  UnitFigures figures;                 ///< kind, name, span, parent and figures
  std::vector<GateBreak> gate_breaks;  ///< the unit gates it broke, in gate order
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
  bool units_asked = false;  ///< --units: the row carries its units (or none, when the file has no unit figures)
  std::optional<std::vector<UnitRecord>> units;  ///< the file's units, with --units, when the engine counted them
  /// With --units, what the file's units add up to, made beside its text: the totals count
  /// it in rather than the units, which a row may then leave behind once rendered.
  std::optional<UnitTotals> unit_totals;
  std::string rendered;   ///< the writer's text for this row, built on a worker thread

  /// True when every report printed in full.
  bool ok() const { return !failure.has_value(); }
};

/// The row for the file at PATH, the INDEX-th of the walk, from its analysis RESULT, with the
/// GATES it breaks; with UNITS, its units too, each with the unit gates it breaks (which the
/// file's list of breaks then holds as well). A file that is not compilable, and did not
/// fail, has that outcome, the notice lodestar_gauge shows for it as its message and no gate
/// checked; one that holds only pragmas (a later revision's analysis says so) has the outcome
/// of no compilation unit, its words as its message and no gate checked.
FileRecord make_record(std::size_t index, std::string path, const AnalysisResult& result, const Gates& gates,
                       bool units = false);
/// The same row from a RESULT that goes with it: its units are moved into the row, not copied.
FileRecord make_record(std::size_t index, std::string path, AnalysisResult&& result, const Gates& gates,
                       bool units = false);

/// The row of a file that was not analysed, failing with KIND at line 0: USE_ERROR for what
/// cannot be read (a directory that cannot be listed, a pipe, socket or device).
FileRecord failure_record(std::size_t index, std::string path, FailureKind kind = FailureKind::USE_ERROR);

}  // namespace lodestar::survey
