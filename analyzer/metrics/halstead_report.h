#pragma once
// The last report: Halstead's software-science measures and what the disparity between
// theoretical and actual length may mean.

#include <span>
#include <string_view>

#include "analyzer/metrics/report_figures.h"
#include "common/report_output.h"

namespace lodestar {

/// The lines of the reading of BAND, as the report prints them (an empty line is a blank line).
std::span<const std::string_view> disparity_text(DisparityBand band);

/// Prints the measures of HALSTEAD, pauses, prints the reading of the disparity and pauses.
void halstead_report(ReportOutput& out, const HalsteadFigures& halstead);

}  // namespace lodestar
