#pragma once
// What the rows of a survey add up to: the files by outcome, the gate breaks, and the
// lines, comment lines and operator occurrences of the files analysed.

#include <optional>

#include "survey/file_record.h"
#include "survey/unit_totals.h"

namespace lodestar::survey {

/// What the rows add up to.
struct SurveyTotals {
  long long files = 0;                ///< rows
  long long analysed = 0;             ///< rows whose outcome is ok: every report printed
  long long failures = 0;             ///< rows that ended with a failure message
  long long not_compilable = 0;       ///< rows of files that are not compilable
  long long no_compilation_unit = 0;  ///< rows of files that hold no compilation unit
  long long gate_breaks = 0;          ///< rows that broke at least one gate
  // Only the files analysed count here: the figures of a file that is not compilable are
  // those of whatever preceded its first unit (a licence header, pragmas).
  long long lines = 0;                 ///< lines of the analysed files
  long long comment_lines = 0;         ///< comment lines of the analysed files
  long long operator_occurrences = 0;  ///< operator occurrences of the analysed files
  std::optional<UnitTotals> units;     ///< the units' totals, once a row that carries units (--units) is counted

  /// Counts RECORD in.
  void add(const FileRecord& record);
  /// 100 * comment_lines / lines to one decimal; empty when there are no lines.
  std::optional<double> comment_percent() const;
  /// True when no row failed the run: no failure, no file that is not compilable, no gate broken.
  bool passed() const { return failures == 0 && not_compilable == 0 && gate_breaks == 0; }
};

/// RECORD reduced to what its writing needs, once rendered (a writer reads only a row's
/// rendered text): with --units its units added up into unit_totals, then its name
/// inventories and its units let go.
void keep_text_and_totals(FileRecord& record);

}  // namespace lodestar::survey
