/*
 * Maps each gate to its field in Gates, for setting and reading a limit, and decides whether a
 * figure breaks one. The rule and the column compared come from the gate's row in kGates.
 */
#include "survey/gate.h"

#include "survey/columns.h"

namespace lodestar::survey {

void set_gate_limit(Gates& gates, Gate gate, double limit) {
  const int whole = static_cast<int>(limit);
  switch (gate) {
    case Gate::MAX_NESTING:
      gates.max_nesting = whole;
      return;
    case Gate::MIN_COMMENT_PERCENT:
      gates.min_comment_percent = limit;
      return;
    case Gate::MAX_VOLUME:
      gates.max_volume = limit;
      return;
    case Gate::MAX_EFFORT:
      gates.max_effort = limit;
      return;
    case Gate::MAX_CYCLOMATIC:
      gates.max_cyclomatic = whole;
      return;
    case Gate::MAX_UNIT_LINES:
      gates.max_unit_lines = whole;
      return;
    case Gate::MAX_PARAMETERS:
      gates.max_parameters = whole;
      return;
  }
}

std::optional<double> gate_limit(const Gates& gates, Gate gate) {
  switch (gate) {
    case Gate::MAX_NESTING:
      // The test is whether a limit is set, not its value, so a limit of 0 still counts as one.
      if (gates.max_nesting) return *gates.max_nesting;
      return std::nullopt;
    case Gate::MIN_COMMENT_PERCENT:
      return gates.min_comment_percent;
    case Gate::MAX_VOLUME:
      return gates.max_volume;
    case Gate::MAX_EFFORT:
      return gates.max_effort;
    case Gate::MAX_CYCLOMATIC:
      if (gates.max_cyclomatic) return *gates.max_cyclomatic;
      return std::nullopt;
    case Gate::MAX_UNIT_LINES:
      if (gates.max_unit_lines) return *gates.max_unit_lines;
      return std::nullopt;
    case Gate::MAX_PARAMETERS:
      if (gates.max_parameters) return *gates.max_parameters;
      return std::nullopt;
  }
  return std::nullopt;
}

bool whole_figure(Gate gate) {
  const GateWord& word = gate_word(gate);
  // The lookup's result is dereferenced unchecked, so a gate's figure in kGates must be the key of
  // an existing column, of the unit columns when per_unit is set.
  if (word.per_unit) return unit_column_by_key(word.figure)->kind == ColumnKind::WHOLE;
  return column_by_key(word.figure)->kind == ColumnKind::WHOLE;
}

bool breaks(Gate gate, double figure, double limit) {
  // Both comparisons are strict, so a figure equal to its limit passes: with a nesting limit of 5,
  // 5 passes and 6 breaks.
  return gate_word(gate).comparison == "<" ? figure < limit : figure > limit;
}

}  // namespace lodestar::survey
