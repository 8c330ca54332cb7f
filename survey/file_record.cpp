/*
 * Turns one file's analysis into its row: the outcome and message first, then the figures of the
 * reports that printed, then the units if asked for, and last the gates. Both make_record
 * overloads share record_of and differ only in whether the units are copied or moved.
 * failure_record builds a row without any analysis.
 */
#include "survey/file_record.h"

#include "analyzer/engine/failure_text.h"
#include "survey/gate_check.h"

namespace lodestar::survey {

namespace {

/// The message of a file whose reports all printed.
constexpr std::string_view kOkMessage = "ok";

/// The row of make_record; the units taken from MOVABLE when given (RESULT's own).
FileRecord record_of(std::size_t index, std::string path, const AnalysisResult& result, const Gates& gates, bool units,
                     FileUnits* movable) {
  FileRecord record;
  record.index = index;
  record.path = std::move(path);
  record.message = kOkMessage;
  if (result.failure) {
    const AnalysisFailure& failure = *result.failure;
    FailureFigures figures;
    figures.kind = failure.kind;
    if (failure_shows_line(failure.kind)) figures.line = static_cast<int>(failure.line);
    if (failure.kind == FailureKind::PARSER_ERROR) figures.construct = failure.construct;
    if (failure.phase == AnalysisPhase::PRINTING) figures.report = failure.report;
    record.message = failure.text;
    record.failure = std::move(figures);
    record.outcome = Outcome::FAILURE;
  }
  // A failure while printing comes after the analysis has settled this value, so it is kept; after
  // an earlier failure the field stays empty, which is not the same as false.
  if (!result.failure || result.failure->phase == AnalysisPhase::PRINTING) record.compilable = result.compilable;
  if (record.outcome == Outcome::OK && result.only_pragmas) {
    record.outcome = Outcome::NO_COMPILATION_UNIT;
    record.message = outcome_word(Outcome::NO_COMPILATION_UNIT).text;
  } else if (record.outcome == Outcome::OK && !result.compilable) {
    record.outcome = Outcome::NOT_COMPILABLE;
    record.message = kNotCompilableMessage;
  }

  // Each report's figures, when lodestar_gauge prints that report in full.
  const ReportFigures& figures = result.figures;
  if (result.printed(Report::COMMENTS_AND_NESTING)) {
    record.comments = figures.comments;
    record.nesting = figures.nesting;
  }
  if (result.printed(Report::OPERATORS)) record.operators = figures.operators;
  if (result.printed(Report::TASKS_AND_BLOCKS)) record.names = figures.names;  // the last of the three inventories
  if (result.printed(Report::HALSTEAD)) record.halstead = figures.halstead;
  // Set even when the analysis has no units, so that a row can tell "not asked" from "asked, but
  // none counted".
  record.units_asked = units;
  if (units && result.units) {
    std::vector<UnitRecord>& rows = record.units.emplace();
    rows.reserve(result.units->units.size());
    if (movable != nullptr)
      for (UnitFigures& unit : movable->units) rows.emplace_back(std::move(unit));
    else
      for (const UnitFigures& unit : result.units->units) rows.emplace_back(unit);
  }
  // Both gate calls read the record itself, so they must follow the lines that fill in its figures
  // and units.
  record.gate_breaks = broken_gates(record, gates);
  mark_unit_gates(record, gates);
  return record;
}

}  // namespace

FileRecord make_record(std::size_t index, std::string path, const AnalysisResult& result, const Gates& gates,
                       bool units) {
  return record_of(index, std::move(path), result, gates, units, nullptr);
}

FileRecord make_record(std::size_t index, std::string path, AnalysisResult&& result, const Gates& gates, bool units) {
  // The pointer refers to the units inside the same result that is passed as const, which is what
  // lets record_of move from them. The caller's units are left moved-from.
  return record_of(index, std::move(path), result, gates, units, result.units ? &*result.units : nullptr);
}

FileRecord failure_record(std::size_t index, std::string path, FailureKind kind) {
  FileRecord record;
  record.index = index;
  record.path = std::move(path);
  record.outcome = Outcome::FAILURE;
  record.message = failure_text(kind, 0, {});
  FailureFigures figures;
  figures.kind = kind;
  if (failure_shows_line(kind)) figures.line = 0;
  record.failure = std::move(figures);
  return record;
}

}  // namespace lodestar::survey
