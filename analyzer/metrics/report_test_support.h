#pragma once
// What the report tests share: a console whose keyboard answers every pause, with the
// screen and the report file captured, and a line-wise look at the output.

#include <sstream>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "analyzer/metrics/comment_report.h"
#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/name_inventory_report.h"
#include "analyzer/metrics/operator_report.h"
#include "analyzer/metrics/report_figures.h"
#include "common/console.h"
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

namespace lodestar::testing {

/// A console with the report copy on; the keyboard holds enough letters for any report.
struct CapturedConsole {
  std::istringstream keys{std::string(500, 'x')};
  std::ostringstream screen;
  std::ostringstream report;
  Console console{keys, screen};

  CapturedConsole() {
    console.set_report_file(&report);
    console.set_report_echo(true);
  }
  /// The number of pauses answered so far.
  int pauses() { return static_cast<int>(keys.tellg()); }
};

/// TEXT cut at its line ends (a last line without a line end is kept).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// TEXT without its clear-screen sequences.
inline std::string without_clears(std::string text) {
  for (std::size_t at; (at = text.find(kClearScreen)) != std::string::npos;) text.erase(at, kClearScreen.size());
  return text;
}

/// True when LINE stands in TEXT (clear-screen sequences aside) as a whole line.
inline bool has_line(const std::string& text, std::string_view line) {
  for (const std::string& l : lines_of(without_clears(text)))
    if (l == line) return true;
  return false;
}

}  // namespace lodestar::testing
