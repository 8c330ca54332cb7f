#include "survey/unit_totals.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "survey/file_record.h"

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
    if (might_be_most_complex(cyclomatic)) keep_if_most_complex(ComplexUnit{record.path, u.name, u.kind, cyclomatic});
  }
}

void UnitTotals::add(const UnitTotals& later) {
  count += later.count;
  for (std::size_t k = 0; k < by_kind.size(); ++k) by_kind[k] += later.by_kind[k];
  executable += later.executable;
  cyclomatic_sum += later.cyclomatic_sum;
  gate_breaks += later.gate_breaks;
  // A unit of the later ones that is among the most complex of all is among the most
  // complex of those, which come highest first, a tie in walk order.
  for (const ComplexUnit& unit : later.most_complex)
    if (might_be_most_complex(unit.cyclomatic)) keep_if_most_complex(unit);
}

std::optional<double> UnitTotals::average_cyclomatic() const {
  if (executable == 0) return std::nullopt;
  return std::round(10.0 * static_cast<double>(cyclomatic_sum) / static_cast<double>(executable)) / 10.0;
}

std::optional<long long> UnitTotals::max_cyclomatic() const {
  if (most_complex.empty()) return std::nullopt;
  return most_complex.front().cyclomatic;
}

bool UnitTotals::might_be_most_complex(long long cyclomatic) const {
  return most_complex.size() < kMostComplex || most_complex.back().cyclomatic < cyclomatic;
}

// Kept highest first; a unit goes after those as complex as it, which came before it.
void UnitTotals::keep_if_most_complex(ComplexUnit unit) {
  const auto at = std::upper_bound(most_complex.begin(), most_complex.end(), unit.cyclomatic,
                                   [](long long value, const ComplexUnit& c) { return value > c.cyclomatic; });
  most_complex.insert(at, std::move(unit));
  if (most_complex.size() > kMostComplex) most_complex.pop_back();
}

}  // namespace lodestar::survey
