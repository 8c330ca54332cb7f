/*
 * Flattens a tally into newline-terminated text in a fixed order, so two results can be compared
 * as plain strings. Operators, constructs and peaks with a zero count are left out, while the
 * outcome, line counts and nesting are written even when zero.
 */
#include "analyzer/modern/tally_figures.h"

#include <string>

#include "analyzer/scanner/reserved_words.h"

namespace lodestar::modern {

namespace {

const char* kind_name(NameKind kind) {
  // Indexed by the enumerator's value, so the order here must follow NameKind, counting from 0.
  static constexpr const char* kNames[] = {"PACKAGE", "PROCEDURE", "FUNCTION", "TASK", "BLOCK", "VARIABLE", "CONSTANT", "GLOBAL"};
  return kNames[static_cast<int>(kind)];
}

}  // namespace

std::string tally_figures(const ModernTally& tally) {
  static constexpr const char* kOutcomes[] = {"ok", "only_pragmas", "no_unit", "incomplete", "malformed_token", "too_deep"};
  static constexpr const char* kConstructs[] = {"if", "loop", "while", "for", "case"};
  std::string out = std::string("outcome ") + kOutcomes[static_cast<int>(tally.outcome)] + "\n";
  if (tally.failure) out += "failure " + tally.failure_notice() + "\n";
  out += "lines " + std::to_string(tally.lines) + "\n";
  out += "comment_lines " + std::to_string(tally.comment_lines) + "\n";
  for (int code = kFirstOperator; code <= kLastOperator; ++code) {
    const auto n = tally.store.operator_count(code);
    // The table starts at kFirstSymbol, not at the loop's kFirstOperator, hence the subtraction.
    if (n != 0) out += "operator " + std::string(kSymbolTable[static_cast<std::size_t>(code - kFirstSymbol)]) + " " + std::to_string(n) + "\n";
  }
  for (int k = 0; k < kConstructKinds; ++k) {
    const auto n = tally.store.construct_count(static_cast<ConstructKind>(k));
    if (n != 0) out += std::string("construct ") + kConstructs[k] + " " + std::to_string(n) + "\n";
  }
  out += "nesting " + std::to_string(tally.store.max_nesting_level()) + " " + std::to_string(tally.store.max_nesting_line()) + "\n";
  const auto& peaks = tally.store.peaks();
  for (std::size_t d = 0; d < peaks.size(); ++d) {
    // Index 0 holds depth 1: peaks[0] == 4 prints "peak 1 4".
    if (peaks[d] != 0) out += "peak " + std::to_string(d + 1) + " " + std::to_string(peaks[d]) + "\n";
  }
  // Names keep the store's order; sorting them would change the text.
  for (const ModernName& n : tally.store.names()) {
    out += "name " + n.text + " " + kind_name(n.kind) + " " + std::to_string(n.references) + "\n";
  }
  return out;
}


}  // namespace lodestar::modern
