#pragma once
// What the rows of a survey add up to: the files by outcome, the gate breaks, and the
// lines, comment lines and operator occurrences of the files analysed.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "survey/file_record.h"

namespace lodestar::survey {

/// One of the units with the highest cyclomatic complexity.
struct ComplexUnit {
  std::string path;        ///< its file, as walked
  std::string name;        ///< its expanded name
  UnitKind kind = UnitKind::PROCEDURE_BODY;  ///< its kind
  long long cyclomatic = 0;  ///< its cyclomatic complexity
};

/// What the units of the rows add up to, with --units.
struct UnitTotals {
  /// Number of units the most complex list keeps.
  static constexpr std::size_t kMostComplex = 10;

  long long count = 0;                               ///< units of every file
  std::array<long long, kUnitKinds.size()> by_kind{};  ///< units of each kind, indexed by UnitKind
  long long executable = 0;                          ///< units with a cyclomatic complexity (executable bodies)
  long long cyclomatic_sum = 0;                      ///< their cyclomatic complexities added up
  std::vector<ComplexUnit> most_complex;             ///< the most complex units, highest first; a tie in walk order
  long long gate_breaks = 0;                         ///< units that broke at least one unit gate

  /// Counts the units of RECORD in.
  void add(const FileRecord& record);
  /// cyclomatic_sum / executable to one decimal; empty when there is no executable body.
  std::optional<double> average_cyclomatic() const;
  /// The highest cyclomatic complexity; empty when there is no executable body.
  std::optional<long long> max_cyclomatic() const;
};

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

}  // namespace lodestar::survey
