/*
 * Compares figures with the limits that are set and collects a GateBreak for each one past its
 * limit. File gates and unit gates share the kGates table, split by per_unit, and a gate's index
 * there is cast to its Gate value, so table and enum must keep one order. mark_unit_gates appends
 * to the record's list, so the file's own breaks must already be there to come first, and a second
 * call would append the units' breaks again.
 */
#include "survey/gate_check.h"

#include "survey/columns.h"

namespace lodestar::survey {

std::vector<GateBreak> broken_gates(const FileRecord& record, const Gates& gates) {
  std::vector<GateBreak> found;
  if (record.outcome != Outcome::OK && record.outcome != Outcome::FAILURE) return found;
  for (std::size_t k = 0; k < kGates.size(); ++k) {
    if (kGates[k].per_unit) continue;
    const auto gate = static_cast<Gate>(k);
    const std::optional<double> limit = gate_limit(gates, gate);
    if (!limit) continue;
    const std::optional<double> figure = column_by_key(kGates[k].figure)->figure(record);
    if (figure && breaks(gate, *figure, *limit)) found.push_back({gate, *figure, *limit, {}});
  }
  return found;
}

std::vector<GateBreak> broken_unit_gates(const UnitFigures& unit, const Gates& gates) {
  std::vector<GateBreak> found;
  for (std::size_t k = 0; k < kGates.size(); ++k) {
    if (!kGates[k].per_unit) continue;
    const auto gate = static_cast<Gate>(k);
    const std::optional<double> limit = gate_limit(gates, gate);
    if (!limit) continue;
    const std::optional<double> figure = unit_column_by_key(kGates[k].figure)->figure(unit);
    if (figure && breaks(gate, *figure, *limit)) found.push_back({gate, *figure, *limit, {}});
  }
  return found;
}

void mark_unit_gates(FileRecord& record, const Gates& gates) {
  if (!record.units || !gates.on_units()) return;
  if (record.outcome != Outcome::OK && record.outcome != Outcome::FAILURE) return;
  for (UnitRecord& unit : *record.units) {
    unit.gate_breaks = broken_unit_gates(unit.figures, gates);
    for (const GateBreak& g : unit.gate_breaks) {
      record.gate_breaks.push_back(g);
      // Only the file's copy names the unit; the copy the unit keeps has an empty name.
      record.gate_breaks.back().unit = unit.figures.name;
    }
  }
}

}  // namespace lodestar::survey
