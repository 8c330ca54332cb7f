#pragma once
// The shapes every report repeats: the dash rule and the labelled line (label, dots to
// column 50, value in a field).

#include <cstdint>
#include <string_view>

#include "common/report_output.h"

namespace lodestar {

/// The rule under report headings: 55 hyphens.
inline constexpr std::string_view kReportRule = "-------------------------------------------------------";

/// Writes LABEL, dots to column 50 and VALUE in a field of WIDTH, with no line end.
void put_labelled(ReportOutput& out, std::string_view label, std::int64_t value, int width = 5);
/// Writes LABEL, dots to column 50 and VALUE as a real with one decimal in at least six
/// places before the point, with no line end.
void put_labelled_real(ReportOutput& out, std::string_view label, float value);
/// put_labelled followed by one line end.
void labelled_line(ReportOutput& out, std::string_view label, std::int64_t value, int width = 5);

}  // namespace lodestar
