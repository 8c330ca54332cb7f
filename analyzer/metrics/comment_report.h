#pragma once
// The first report: comment density with its assessment, then decision constructs and
// their nesting depth.

#include "analyzer/metrics/metric_store.h"
#include "common/console.h"

namespace lodestar {

/// The comment percentage shown for COMMENT_LINES comments in LINES lines: C / T * 100 + 0.5,
/// rounded to the nearest integer (so it sits about one half above the plain percentage).
int comment_percentage(int comment_lines, int lines);

/// The four assessments of the comment percentage, from the highest band down.
enum class CommentBand { EXTREMELY_HIGH, FAIRLY_HIGH, REASONABLE, LOW };

/// The band whose assessment text the comment screen shows for PERCENTAGE.
CommentBand comment_band(int percentage);

/// Prints the comment screen and the nesting screen for a file of LINES lines holding
/// COMMENT_LINES comments with content, each screen ending with a pause.
void comment_and_nesting_report(Console& console, const MetricStore& store, int lines, int comment_lines);

}  // namespace lodestar
