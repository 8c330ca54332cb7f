#pragma once
// The first report: comment density with its assessment, then decision constructs and
// their nesting depth.

#include "analyzer/metrics/report_figures.h"
#include "common/report_output.h"

namespace lodestar {

/// Prints the comment screen from COMMENTS and the nesting screen from NESTING, each screen
/// ending with a pause.
void comment_and_nesting_report(ReportOutput& out, const CommentFigures& comments, const NestingFigures& nesting);

}  // namespace lodestar
