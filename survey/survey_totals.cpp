#include "survey/survey_totals.h"

#include <algorithm>
#include <cmath>

namespace lodestar::survey {

void UnitTotals::add(const FileRecord& record) {
  if (!record.units) return;
  for (const UnitRecord& unit : *record.units) {
    const UnitFigures& u = unit.figures;
    ++count;
    ++by_kind[static_cast<std::size_t>(u.kind)];
    if (!unit.gate_breaks.empty()) ++gate_breaks;
    if (!u.complexity) continue;
    ++executable;
    const long long cyclomatic = u.complexity->cyclomatic;
    cyclomatic_sum += cyclomatic;
    // Kept highest first; a unit goes after those as complex as it, which came before it.
    if (most_complex.size() == kMostComplex && most_complex.back().cyclomatic >= cyclomatic) continue;
    const auto at = std::upper_bound(most_complex.begin(), most_complex.end(), cyclomatic,
                                     [](long long value, const ComplexUnit& c) { return value > c.cyclomatic; });
    most_complex.insert(at, ComplexUnit{record.path, u.name, u.kind, cyclomatic});
    if (most_complex.size() > kMostComplex) most_complex.pop_back();
  }
}

std::optional<double> UnitTotals::average_cyclomatic() const {
  if (executable == 0) return std::nullopt;
  return std::round(10.0 * static_cast<double>(cyclomatic_sum) / static_cast<double>(executable)) / 10.0;
}

std::optional<long long> UnitTotals::max_cyclomatic() const {
  if (most_complex.empty()) return std::nullopt;
  return most_complex.front().cyclomatic;
}

void SurveyTotals::add(const FileRecord& record) {
  ++files;
  if (record.units_asked) {
    if (!units) units.emplace();
    units->add(record);
  }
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
  ++analysed;
  lines += record.comments->lines;
  comment_lines += record.comments->comment_lines;
  operator_occurrences += record.operators->occurrences;
}

std::optional<double> SurveyTotals::comment_percent() const {
  if (lines == 0) return std::nullopt;
  return std::round(1000.0 * static_cast<double>(comment_lines) / static_cast<double>(lines)) / 10.0;
}

}  // namespace lodestar::survey
