#pragma once
// The gates of a CI run: one table of their names, options, comparisons and figures, and
// the break of one gate as the rows carry it. Four gates look at a file's figures, three
// at each of its units' (a unit past one marks its file).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "survey/survey_options.h"

namespace lodestar::survey {

/// The gates, in the order they are checked and listed: the file's, then the units'.
enum class Gate { MAX_NESTING, MIN_COMMENT_PERCENT, MAX_VOLUME, MAX_EFFORT, MAX_CYCLOMATIC, MAX_UNIT_LINES, MAX_PARAMETERS };

/// One gate's names and rule.
struct GateWord {
  std::string_view name;        ///< in the output and the options' "gates" ("max_nesting")
  std::string_view option;      ///< the command line's option ("--max-nesting")
  std::string_view value_name;  ///< the option's value in the help ("N")
  std::string_view comparison;  ///< how a breaking figure stands to the limit (">": above it)
  std::string_view figure;      ///< the key of the column whose figure is compared (columns.h: a unit column for a unit gate)
  bool whole_limit;             ///< the limit is a whole number (else any number of 0 or more)
  long long most;               ///< the largest whole limit the option takes (0 when not whole)
  std::string_view help;        ///< the option's help ("gate: fail a file nested deeper than N")
  bool per_unit;                ///< compared with each unit's figure (and --units implied), not the file's
};

/// The gates, in Gate order.
inline constexpr std::array<GateWord, 7> kGates = {{
    {"max_nesting", "--max-nesting", "N", ">", "nesting", true, 10000, "gate: fail a file nested deeper than N", false},
    {"min_comment_percent", "--min-comment-percent", "P", "<", "comment_percent", false, 0,
     "gate: fail a file with a comment percentage\nbelow P", false},
    {"max_volume", "--max-volume", "V", ">", "volume", false, 0, "gate: fail a file whose Halstead volume\nis above V", false},
    {"max_effort", "--max-effort", "E", ">", "effort", false, 0, "gate: fail a file whose Halstead effort\nis above E", false},
    {"max_cyclomatic", "--max-cyclomatic", "N", ">", "cyclomatic", true, 1000000,
     "gate: fail a file with a unit whose cyclomatic\ncomplexity is above N (implies --units)", true},
    {"max_unit_lines", "--max-unit-lines", "N", ">", "code_lines", true, 1000000,
     "gate: fail a file with a unit of more than N\ncode lines (implies --units)", true},
    {"max_parameters", "--max-parameters", "N", ">", "parameters", true, 1000000,
     "gate: fail a file with a subprogram or entry of\nmore than N parameters (implies --units)", true},
}};

/// The names and rule of GATE.
constexpr const GateWord& gate_word(Gate gate) { return kGates[static_cast<std::size_t>(gate)]; }

/// The limit GATES set for GATE, if one is set.
std::optional<double> gate_limit(const Gates& gates, Gate gate);

/// Sets GATE's limit in GATES to LIMIT (a whole number for a gate with a whole limit).
void set_gate_limit(Gates& gates, Gate gate, double limit);

/// Whether FIGURE breaks GATE's LIMIT.
bool breaks(Gate gate, double figure, double limit);

/// Whether GATE's figure is a whole number (else the 32-bit V or E).
bool whole_figure(Gate gate);

/// A gate a file or one of its units broke: the figure and the limit it passed.
struct GateBreak {
  Gate gate;     ///< which gate
  double value;  ///< the file's or unit's figure (a whole number, or the 32-bit V or E)
  double limit;  ///< the limit given
  std::string unit{};  ///< a unit gate broken by a unit, in its file's list: the unit's name; else empty
};

}  // namespace lodestar::survey
