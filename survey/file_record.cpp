#include "survey/file_record.h"

#include <algorithm>
#include <span>

#include "analyzer/driver/failure_message.h"
#include "analyzer/metrics/name_inventory_report.h"
#include "survey/gate_check.h"

namespace lodestar::survey {

namespace {

/// The message of a file whose reports all printed.
constexpr std::string_view kOkMessage = "ok";

std::array<int, kConstructKinds> construct_counts(const MetricStore& store) {
  std::array<int, kConstructKinds> counts{};
  for (int k = 0; k < kConstructKinds; ++k) counts[static_cast<std::size_t>(k)] = store.construct_count(static_cast<ConstructKind>(k));
  return counts;
}

/// The name table in the reports' order: the kinds in the order of the three inventories,
/// each kind in table order.
std::vector<InventoryLine> inventory_of(const MetricStore& store) {
  // The position of each kind in the reports' order, then one pass to count and one to place.
  std::array<int, 8> rank{};
  int next = 0;
  for (std::span<const NameKind> kinds : {std::span<const NameKind>(kUnitNameKinds), std::span<const NameKind>(kDataNameKinds),
                                          std::span<const NameKind>(kTaskAndBlockKinds)})
    for (NameKind kind : kinds) rank[static_cast<std::size_t>(kind)] = next++;
  std::array<std::size_t, 9> start{};
  for (int k = 0; k < store.name_count(); ++k) ++start[static_cast<std::size_t>(rank[static_cast<std::size_t>(store.name(k).kind)]) + 1];
  for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
  std::vector<InventoryLine> inventory(static_cast<std::size_t>(store.name_count()));
  for (int k = 0; k < store.name_count(); ++k) {
    const NameEntry& entry = store.name(k);
    inventory[start[static_cast<std::size_t>(rank[static_cast<std::size_t>(entry.kind)])]++] =
        InventoryLine{entry.text, entry.kind, entry.references.value()};
  }
  return inventory;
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
    if (failure_shows_line(failure.kind)) figures.line = failure.line;
    if (failure.kind == FailureKind::PARSER_ERROR) figures.construct = failure.construct;
    if (failure.phase == AnalysisPhase::PRINTING) figures.report = failure.report;
    record.message = failure_text(failure.kind, failure.line, failure.construct);
    record.failure = std::move(figures);
    record.outcome = Outcome::FAILURE;
  }
  if (!result.failure || result.failure->phase == AnalysisPhase::PRINTING) record.compilable = result.compilable;
  if (record.outcome == Outcome::OK && !result.compilable) {
    record.outcome = Outcome::NOT_COMPILABLE;
    record.message = kNotCompilableMessage;
  }

  const MetricStore& store = result.store;
  if (result.printed(Report::COMMENTS_AND_NESTING)) {
    record.comments = CommentFigures{result.lines, result.comment_lines, result.comment_percentage,
                                     comment_band(result.comment_percentage)};
    NestingFigures nesting;
    nesting.constructs = construct_counts(store);
    nesting.max_level = store.max_nesting_level();
    nesting.max_level_line = store.max_nesting_line();
    for (int depth = 1; depth <= std::min(nesting.max_level, kMaxPeakDepth); ++depth)
      nesting.peaks.push_back(store.peak_count(depth));
    record.nesting = std::move(nesting);
  }
  if (result.printed(Report::OPERATORS)) {
    OperatorFigures operators;
    for (int code = kFirstOperator; code <= kLastOperator; ++code)
      operators.counts[static_cast<std::size_t>(code - kFirstOperator)] = store.operator_count(code);
    operators.constructs = construct_counts(store);
    operators.distinct = store.distinct_operators();
    operators.occurrences = store.total_operators();
    record.operators = operators;
  }
  if (result.printed(Report::TASKS_AND_BLOCKS)) {  // the last of the three inventories
    NameFigures names;
    names.inventory = inventory_of(store);
    names.operands = operands_used(store);
    names.operand_occurrences = store.repeated_references();
    record.names = std::move(names);
  }
  if (result.printed(Report::HALSTEAD)) {
    record.halstead = HalsteadFigures{result.halstead, disparity_band(result.halstead.disparity)};
  }
  record.gate_breaks = broken_gates(record, gates);
  return record;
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
