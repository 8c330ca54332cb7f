/*
 * Prints the operator usage screen from figures that are already computed: a heading, a row for
 * each operator and construct with a nonzero count, then two totals. Labels come from two constant
 * tables whose order must match the order of the counters, since both are reached by the same
 * index. Nothing is summed here, so the totals are as current as the figures passed in.
 */
#include "analyzer/metrics/operator_report.h"

#include <array>
#include <string_view>

#include "analyzer/metrics/report_format.h"

namespace lodestar {

namespace {

/// Row labels of the operator elements, in element code order 61..80.
constexpr std::array<std::string_view, kOperatorCount> kOperatorLabels = {
    "Boolean 'AND'",       "Boolean 'OR'",         "Boolean 'NOT'",          "Boolean 'XOR'",
    "Modulus 'MOD'",       "Remainder 'REM'",      "Absolute Value 'ABS'",   "Multiplication '*'",
    "Division '/'",        "Exponentiation '**'",  "Addition '+'",           "Subtraction '-'",
    "Catenation '&'",      "Equality '='",         "Inequality '/='",        "Less Than '<'",
    "Less Than Equals '<='", "Greater Than '>'",   "Greater Than Equals '>='", "Assignment ':='",
};

/// Row labels of the five decision constructs, in counter order (padded to 15 characters).
constexpr std::array<std::string_view, kConstructKinds> kConstructLabels = {
    "IF    construct", "LOOP  construct", "WHILE construct", "FOR   construct", "CASE  construct",
};

}  // namespace

// Codes start at kFirstOperator, so code 71 reads element 10, "Addition '+'". The code must lie
// within 61 to 80.
std::string_view operator_label(int code) { return kOperatorLabels[code - kFirstOperator]; }

// Relies on the numeric values of ConstructKind following the order of the label table.
std::string_view construct_label(ConstructKind kind) { return kConstructLabels[static_cast<int>(kind)]; }

void operator_report(ReportOutput& console, const OperatorFigures& operators) {
  console.clear_screen();
  console.report_new_lines(4);
  console.put_line("                   OPERATOR DATA");
  console.put_line("OPERATOR                                       UTILIZED");
  console.put_line(kReportRule);
  for (int code = kFirstOperator; code <= kLastOperator; ++code) {
    const std::int64_t count = operators.counts[static_cast<std::size_t>(code - kFirstOperator)];
    // A zero count drops the row, so the length of the list varies.
    if (count != 0) labelled_line(console, operator_label(code), count);
  }
  for (int k = 0; k < kConstructKinds; ++k) {
    const std::int64_t count = operators.constructs[static_cast<std::size_t>(k)];
    if (count != 0) labelled_line(console, construct_label(static_cast<ConstructKind>(k)), count);
  }
  console.new_line();
  // Both totals are printed even when they are zero.
  labelled_line(console, "Number of individual operators used", operators.distinct);
  labelled_line(console, "Total number of occurences", operators.occurrences);
  console.pause();
}

}  // namespace lodestar
