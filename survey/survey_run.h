#pragma once
// One survey: the walk on the calling thread, N workers each analysing one file at a time,
// and the rows written in walk order as soon as every earlier row is done. Only a bounded
// window of rows is held at once, so memory does not grow with the tree.

#include <string>
#include <vector>

#include "survey/file_record.h"
#include "survey/progress.h"
#include "survey/survey_options.h"
#include "survey/walk.h"
#include "survey/writer.h"

namespace lodestar::survey {

/// What a survey found besides its rows.
struct SurveyResult {
  SurveyTotals totals;                         ///< what the rows add up to
  std::vector<std::string> empty_directories;  ///< directory PATHs that held no file to take
};

/// The row of ITEM, the INDEX-th of the walk: its file analysed as lodestar_gauge analyses it;
/// BUFFER is the worker's scratch space for reading files.
FileRecord analyse_item(std::size_t index, const WalkItem& item, const Gates& gates, std::string& buffer);

/// Rows held at most for JOBS workers: enough that a slow file does not stall the others.
std::size_t window_size(int jobs);

/// Items the walk may run ahead of the workers: paths only, a few bytes each.
inline constexpr std::size_t kWalkQueueCapacity = 4096;

/// Walks OPTIONS.paths, analyses every file on OPTIONS.jobs workers and writes the rows
/// through WRITER (begin, then each row in walk order, then end). PROGRESS, if not null, is
/// kept up to date from the workers and told the total by a counting walk of its own.
SurveyResult run_survey(const SurveyOptions& options, Writer& writer, Progress* progress);

}  // namespace lodestar::survey
