#pragma once
// The four gates of a CI run: one table of their names, options, comparisons and figures,
// and the break of one gate as the rows carry it.

#include <array>
#include <optional>
#include <string_view>

#include "survey/survey_options.h"

namespace lodestar::survey {

/// The four gates, in the order they are checked and listed.
enum class Gate { MAX_NESTING, MIN_COMMENT_PERCENT, MAX_VOLUME, MAX_EFFORT };

/// One gate's names and rule.
struct GateWord {
  std::string_view name;        ///< in the output and the options' "gates" ("max_nesting")
  std::string_view option;      ///< the command line's option ("--max-nesting")
  std::string_view value_name;  ///< the option's value in the help ("N")
  std::string_view comparison;  ///< how a breaking figure stands to the limit (">": above it)
  std::string_view figure;      ///< the key of the column whose figure is compared (columns.h)
  bool whole_limit;             ///< the limit is a whole number (else any number of 0 or more)
  std::string_view help;        ///< the option's help ("gate: fail a file nested deeper than N")
};

/// The gates, in Gate order.
inline constexpr std::array<GateWord, 4> kGates = {{
    {"max_nesting", "--max-nesting", "N", ">", "nesting", true, "gate: fail a file nested deeper than N"},
    {"min_comment_percent", "--min-comment-percent", "P", "<", "comment_percent", false,
     "gate: fail a file with a comment percentage\nbelow P"},
    {"max_volume", "--max-volume", "V", ">", "volume", false, "gate: fail a file whose Halstead volume\nis above V"},
    {"max_effort", "--max-effort", "E", ">", "effort", false, "gate: fail a file whose Halstead effort\nis above E"},
}};

/// The names and rule of GATE.
constexpr const GateWord& gate_word(Gate gate) { return kGates[static_cast<std::size_t>(gate)]; }

/// The limit GATES set for GATE, if one is set.
std::optional<double> gate_limit(const Gates& gates, Gate gate);

/// Whether FIGURE breaks GATE's LIMIT.
bool breaks(Gate gate, double figure, double limit);

/// A gate a file broke: the figure and the limit it passed.
struct GateBreak {
  Gate gate;     ///< which gate
  double value;  ///< the file's figure (a whole number, or the 32-bit V or E)
  double limit;  ///< the limit given
};

}  // namespace lodestar::survey
