#pragma once
// What the report tests share: the figures of a store's counts, and the reports printed
// from them into a captured console (common/captured_console.h).

#include <optional>

#include "analyzer/metrics/comment_report.h"
#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/name_inventory_report.h"
#include "analyzer/metrics/operator_report.h"
#include "analyzer/metrics/report_figures.h"
#include "common/captured_console.h"
#include "common/failure.h"

namespace lodestar::testing {

/// The figures of STORE's counts for a file of LINES lines with COMMENT_LINES comments.
inline ReportFigures figures_of(const MetricStore& store, int lines, int comment_lines = 0) {
  return derive_figures(raw_counts(store, lines, comment_lines));
}

/// PART of FIGURES; raises the failure the figures found when PART is missing.
template <typename Part>
const Part& part(const ReportFigures& figures, const std::optional<Part>& part) {
  if (!part) raise_failure(figures.failure ? figures.failure->kind : FailureKind::PROGRAM_ERROR, "no figures");
  return *part;
}

}  // namespace lodestar::testing

// The reports printed from a store's counts as the engine derives them, for the tests.
namespace lodestar {

/// The comment and nesting screens of STORE's counts.
inline void comment_and_nesting_report(ReportOutput& out, const MetricStore& store, int lines, int comment_lines) {
  const ReportFigures f = testing::figures_of(store, lines, comment_lines);
  comment_and_nesting_report(out, testing::part(f, f.comments), testing::part(f, f.nesting));
}
/// The operator report of STORE's counts.
inline void operator_report(ReportOutput& out, const MetricStore& store) {
  const ReportFigures f = testing::figures_of(store, 1);
  operator_report(out, testing::part(f, f.operators));
}
/// The unit-name inventory of STORE's names.
inline void unit_name_report(ReportOutput& out, const MetricStore& store) {
  const ReportFigures f = testing::figures_of(store, 1);
  unit_name_report(out, testing::part(f, f.names));
}
/// The data-name inventory of STORE's names.
inline void data_name_report(ReportOutput& out, const MetricStore& store) {
  const ReportFigures f = testing::figures_of(store, 1);
  data_name_report(out, testing::part(f, f.names));
}
/// The task-and-block inventory of STORE's names.
inline void task_and_block_report(ReportOutput& out, const MetricStore& store) {
  const ReportFigures f = testing::figures_of(store, 1);
  task_and_block_report(out, testing::part(f, f.names));
}
/// Halstead's measures of STORE's counts for LINES lines; raises what the figures found.
inline HalsteadValues halstead_values(const MetricStore& store, int lines) {
  const ReportFigures f = testing::figures_of(store, lines);
  return testing::part(f, f.halstead).values;
}
/// The Halstead report of STORE's counts.
inline void halstead_report(ReportOutput& out, const MetricStore& store, int lines) {
  const ReportFigures f = testing::figures_of(store, lines);
  halstead_report(out, testing::part(f, f.halstead));
}

}  // namespace lodestar
