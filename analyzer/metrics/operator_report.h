#pragma once
// The second report: how often each operator and each decision construct was used, and
// the two operator totals.

#include <string_view>

#include "analyzer/metrics/report_figures.h"
#include "common/report_output.h"

namespace lodestar {

/// The report's row label of operator element CODE (61..80), e.g. "Addition '+'".
std::string_view operator_label(int code);
/// The report's row label of construct KIND, padded as printed, e.g. "IF    construct".
std::string_view construct_label(ConstructKind kind);

/// Prints the operator rows (codes 61..80), the construct rows and the totals of OPERATORS
/// on one screen, leaving out zero counts, and pauses.
void operator_report(ReportOutput& out, const OperatorFigures& operators);

}  // namespace lodestar
