#include "survey/gate_check.h"

#include "survey/columns.h"

namespace lodestar::survey {

std::vector<GateBreak> broken_gates(const FileRecord& record, const Gates& gates) {
  std::vector<GateBreak> found;
  if (record.outcome != Outcome::OK && record.outcome != Outcome::FAILURE) return found;
  for (std::size_t k = 0; k < kGates.size(); ++k) {
    const auto gate = static_cast<Gate>(k);
    const std::optional<double> limit = gate_limit(gates, gate);
    if (!limit) continue;
    const std::optional<double> figure = column_by_key(kGates[k].figure)->figure(record);
    if (figure && breaks(gate, *figure, *limit)) found.push_back({gate, *figure, *limit});
  }
  return found;
}

}  // namespace lodestar::survey
