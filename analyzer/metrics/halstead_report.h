#pragma once
// The last report: Halstead's software-science measures and what the disparity between
// theoretical and actual length may mean.

#include <span>
#include <string_view>

#include "analyzer/metrics/report_figures.h"
#include "common/report_output.h"

namespace lodestar {

/// The natural logarithm of X for X >= 1 (a Chebyshev series after halving X below 2),
/// 0 for X <= 0; the result is a 32-bit value.
float ln(float x);
/// LN (X) / LN (2.0), both stored as 32-bit values before the division.
float log2(float x);

/// The lines of the reading of BAND, as the report prints them (an empty line is a blank line).
std::span<const std::string_view> disparity_text(DisparityBand band);

/// Prints the measures of HALSTEAD, pauses, prints the reading of the disparity and pauses.
void halstead_report(ReportOutput& out, const HalsteadFigures& halstead);

}  // namespace lodestar
