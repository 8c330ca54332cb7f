// Fuzz target: the Ada 95/2005/2012/2022 recogniser on arbitrary bytes, alone and through
// the engine as the survey reaches it. The first byte selects the revision (its value
// modulo four: 95, 2005, 2012, 2022), the rest is the source. Every analysis must end in one
// of its outcomes with a consistent tally, and the engine's result must agree with it, its
// figures derived in the wide arithmetic; anything else aborts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analyzer/engine/analysis.h"
#include "analyzer/modern/modern_analysis.h"

namespace {

using namespace lodestar::modern;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto revision = static_cast<Revision>(static_cast<int>(Revision::ADA_95) + data[0] % 4);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const ModernTally tally = analyse_modern(bytes, revision);
  check(tally.revision == revision);
  check(tally.failure.has_value() == !(tally.read_to_the_end() || tally.outcome == Outcome::NO_UNIT));
  check(tally.lines >= 1 && tally.lines <= static_cast<std::int64_t>(bytes.size()) + 1);
  // The one-token lookahead may have passed comments on later lines than the current one.
  const auto source_lines = static_cast<std::int64_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  check(tally.comment_lines >= 0 && tally.comment_lines <= source_lines);
  check(tally.compilable == (tally.outcome == Outcome::OK) || tally.failure.has_value());
  if (tally.read_to_the_end()) check(tally.store.nesting_level() == 0);
  if (tally.failure) check(!tally.failure->construct.empty());
  for (const ModernName& name : tally.store.names()) check(!name.text.empty() && name.references >= 0);

  const lodestar::AnalysisResult result = lodestar::analyse_bytes(bytes, "fuzz.adb", lodestar::AnalysisOptions{revision, false});
  check(result.lines == tally.lines && result.comment_lines == tally.comment_lines);
  check(result.compilable == tally.compilable && result.only_pragmas == (tally.outcome == Outcome::ONLY_PRAGMAS));
  if (tally.failure) {
    check(result.failure.has_value() && result.failure->phase == lodestar::AnalysisPhase::PARSING);
    check(result.failure->line == tally.failure->line && !result.failure->text.empty());
  } else {
    check(result.figures.comments.has_value() && result.figures.names.has_value());
    check(result.figures.names->inventory.size() == tally.store.names().size());
    if (const auto& h = result.figures.halstead) {
      check(h->double_precision && !result.failure);
      for (double real : {h->reals.theoretical_length, h->reals.volume, h->reals.level, h->reals.difficulty, h->reals.effort})
        check(real == real);  // never a NaN
    } else {
      check(result.failure.has_value() && result.failure->phase == lodestar::AnalysisPhase::PRINTING);
    }
  }
  return 0;
}
