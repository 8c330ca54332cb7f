#pragma once
// A tally's figures as text, one figure a line ("lines 12", "operator := 3", "name X VARIABLE 2"),
// in the form of the fixtures' expectation files (tests/modern/*.expect).

#include <string>

#include "analyzer/modern/modern_analysis.h"

namespace lodestar::modern {

/// The figures of TALLY: outcome, failure, lines, comment lines, the operators and
/// constructs that occur, the deepest nesting and its line, the peaks by depth and the
/// name table in order, each entry with its kind and references.
std::string tally_figures(const ModernTally& tally);

}  // namespace lodestar::modern
