/*
 * Folds rows one by one into running totals, taking a row's unit sums ready-made if it carries
 * them and from the row itself otherwise.
 */
#include "survey/survey_totals.h"

#include <cmath>

namespace lodestar::survey {

void SurveyTotals::add(const FileRecord& record) {
  ++files;
  if (record.units_asked) {
    if (!units) units.emplace();
    if (record.unit_totals) units->add(*record.unit_totals);
    else units->add(record);
  }
  // Stands before the switch, whose early returns would skip it for rows that are not OK.
  if (!record.gate_breaks.empty()) ++gate_breaks;
  switch (record.outcome) {
    case Outcome::FAILURE:
      ++failures;
      return;
    case Outcome::NOT_COMPILABLE:
      ++not_compilable;
      return;
    case Outcome::NO_COMPILATION_UNIT:
      ++no_compilation_unit;
      return;
    case Outcome::OK:
      break;
  }
  // Only OK rows get here; their comments and operators are read unchecked, so both must be set.
  ++analysed;
  lines += record.comments->lines;
  comment_lines += record.comments->comment_lines;
  operator_occurrences += record.operators->occurrences;
}

void keep_text_and_totals(FileRecord& record) {
  if (record.units_asked) {
    record.unit_totals.emplace();
    // Has to run before the units are reset below.
    record.unit_totals->add(record);
  }
  record.names.reset();
  record.units.reset();
}

std::optional<double> SurveyTotals::comment_percent() const {
  if (lines == 0) return std::nullopt;
  // 4 of 24 lines: 166.67 rounds to 167, giving 16.7.
  return std::round(1000.0 * static_cast<double>(comment_lines) / static_cast<double>(lines)) / 10.0;
}

}  // namespace lodestar::survey
