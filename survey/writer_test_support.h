#pragma once
// Test helper: the whole output of one writer for a list of rows, as a survey drives it.

#include <sstream>
#include <string>
#include <vector>

#include "survey/writer.h"

namespace lodestar::survey::testing {

/// What FORMAT writes for ROWS under OPTIONS: begin, each row rendered and written, end.
inline std::string written(Format format, std::vector<FileRecord> rows, const SurveyOptions& options = {}) {
  std::ostringstream out;
  const std::unique_ptr<Writer> writer = make_writer(format, out);
  writer->begin(options);
  SurveyTotals totals;
  for (FileRecord& row : rows) {
    row.rendered = writer->render(row);
    writer->file(row);
    totals.add(row);
  }
  writer->end(totals);
  return out.str();
}

}  // namespace lodestar::survey::testing
