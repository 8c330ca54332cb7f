#pragma once
// What the units of a survey's rows add up to, with --units: the units by kind, the
// complexity of the executable bodies and the most complex units.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/metrics/unit_figures.h"

namespace lodestar::survey {

struct FileRecord;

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
  /// Counts in what LATER counted, units that all come after those counted here in the
  /// walk (a later row's own totals): the same as counting its units in one by one.
  void add(const UnitTotals& later);
  /// cyclomatic_sum / executable to one decimal; empty when there is no executable body.
  std::optional<double> average_cyclomatic() const;
  /// The highest cyclomatic complexity; empty when there is no executable body.
  std::optional<long long> max_cyclomatic() const;

 private:
  bool might_be_most_complex(long long cyclomatic) const;
  void keep_if_most_complex(ComplexUnit unit);
};

}  // namespace lodestar::survey
