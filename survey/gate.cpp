#include "survey/gate.h"

namespace lodestar::survey {

std::optional<double> gate_limit(const Gates& gates, Gate gate) {
  switch (gate) {
    case Gate::MAX_NESTING:
      if (gates.max_nesting) return *gates.max_nesting;
      return std::nullopt;
    case Gate::MIN_COMMENT_PERCENT:
      return gates.min_comment_percent;
    case Gate::MAX_VOLUME:
      return gates.max_volume;
    case Gate::MAX_EFFORT:
      return gates.max_effort;
  }
  return std::nullopt;
}

bool breaks(Gate gate, double figure, double limit) {
  return gate_word(gate).comparison == "<" ? figure < limit : figure > limit;
}

}  // namespace lodestar::survey
