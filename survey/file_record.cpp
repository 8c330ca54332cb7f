#include "survey/file_record.h"

#include <cmath>

#include "analyzer/engine/failure_text.h"

namespace lodestar::survey {

namespace {

/// The message of a file whose reports all printed.
constexpr std::string_view kOkMessage = "ok";

/// The gates RECORD breaks, from the figures its reports show; a gate whose figure was not
/// printed is not checked.
std::vector<GateBreak> broken_gates(const FileRecord& record, const Gates& gates) {
  std::vector<GateBreak> breaks;
  if (record.nesting && gates.max_nesting && record.nesting->max_level > *gates.max_nesting)
    breaks.push_back({Gate::MAX_NESTING, static_cast<double>(record.nesting->max_level), *gates.max_nesting * 1.0});
  if (record.comments && gates.min_comment_percent && record.comments->percent < *gates.min_comment_percent)
    breaks.push_back({Gate::MIN_COMMENT_PERCENT, static_cast<double>(record.comments->percent), *gates.min_comment_percent});
  if (record.halstead && gates.max_volume && record.halstead->values.volume > *gates.max_volume)
    breaks.push_back({Gate::MAX_VOLUME, record.halstead->values.volume, *gates.max_volume});
  if (record.halstead && gates.max_effort && record.halstead->values.effort > *gates.max_effort)
    breaks.push_back({Gate::MAX_EFFORT, record.halstead->values.effort, *gates.max_effort});
  return breaks;
}

}  // namespace

FileRecord make_record(std::size_t index, std::string path, const AnalysisResult& result, const Gates& gates) {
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
  }
  if (!result.failure || result.failure->phase == AnalysisPhase::PRINTING) record.compilable = result.compilable;

  // Each report's figures, when lodestar_gauge prints that report in full.
  const ReportFigures& figures = result.figures;
  if (result.printed(Report::COMMENTS_AND_NESTING)) {
    record.comments = figures.comments;
    record.nesting = figures.nesting;
  }
  if (result.printed(Report::OPERATORS)) record.operators = figures.operators;
  if (result.printed(Report::TASKS_AND_BLOCKS)) record.names = figures.names;  // the last of the three inventories
  if (result.printed(Report::HALSTEAD)) record.halstead = figures.halstead;
  record.gate_breaks = broken_gates(record, gates);
  return record;
}

FileRecord failure_record(std::size_t index, std::string path, FailureKind kind) {
  FileRecord record;
  record.index = index;
  record.path = std::move(path);
  record.message = failure_text(kind, 0, {});
  FailureFigures figures;
  figures.kind = kind;
  if (failure_shows_line(kind)) figures.line = 0;
  record.failure = std::move(figures);
  return record;
}

void SurveyTotals::add(const FileRecord& record) {
  ++files;
  if (!record.gate_breaks.empty()) ++gate_breaks;
  if (!record.ok()) {
    ++failures;
    return;
  }
  ++analysed;
  lines += record.comments->lines;
  comment_lines += record.comments->comment_lines;
  operator_occurrences += record.operators->occurrences;
}

std::optional<double> SurveyTotals::comment_percent() const {
  if (lines == 0) return std::nullopt;
  return std::round(1000.0 * static_cast<double>(comment_lines) / static_cast<double>(lines)) / 10.0;
}

}  // namespace lodestar::survey
