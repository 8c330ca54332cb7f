/*
 * Scans and parses one source into a ModernTally, which raw_counts() then flattens into RawCounts.
 * The parser works directly on the tally's store, so a parse that stops early still leaves what
 * was counted up to there. A Failure or bad_alloc thrown by the parse becomes an outcome and a
 * place in the tally instead of reaching the caller.
 */
#include "analyzer/modern/modern_analysis.h"

#include <algorithm>
#include <new>

#include "analyzer/metrics/unit_collector.h"
#include "analyzer/modern/modern_elements.h"
#include "analyzer/modern/modern_labels.h"
#include "analyzer/modern/modern_parser.h"
#include "analyzer/modern/modern_scanner.h"
#include "common/failure.h"

namespace lodestar::modern {

std::string ModernTally::failure_notice() const {
  if (!failure) return {};
  std::string notice = "Incomplete ";
  notice += failure->construct;
  notice += " at line number ";
  notice += std::to_string(failure->line);
  return notice;
}

ModernTally analyse_modern(std::string_view bytes, Revision revision, bool per_unit) {
  ModernTally tally;
  tally.revision = revision;
  std::optional<UnitCollector> units;
  if (per_unit) units.emplace();
  const ScannedSource source = units ? scan_source(bytes, revision, &units->comment_lines()) : scan_source(bytes, revision);
  ModernParser parser(source, bytes, revision, tally.store, units ? &*units : nullptr);
  // Where the parse stands: its line, and the comments the one-token lookahead has passed.
  const auto stand = [&tally, &parser] {
    tally.lines = parser.current().line;
    tally.comment_lines = parser.following().comments_before;
    // At the end of the file the current token's own count is taken, which takes in comments after
    // the last real token.
    if (parser.current().element == element::kEndOfFile) tally.comment_lines = parser.current().comments_before;
  };
  try {
    const ParseSummary summary = parser.parse_compilation();
    tally.units = summary.units;
    tally.compilable = summary.units > 0;
    tally.only_pragmas = summary.units == 0 && summary.pragmas > 0;
    tally.outcome = tally.compilable ? Outcome::OK : tally.only_pragmas ? Outcome::ONLY_PRAGMAS : Outcome::NO_UNIT;
    tally.store.count_operator_totals();
    stand();
    // Needs the line stand() has just set. A parse that throws skips this, and file_units keeps
    // its default.
    if (units) tally.file_units = units->finish(tally.lines);
  } catch (const Failure& failure) {
    // Comes before the ModernFailure below, which copies tally.lines.
    stand();
    ModernFailure where{parser.incomplete_label(), tally.lines};
    // A malformed current token outranks the failure's kind, so even a STORAGE_ERROR there is
    // reported as MALFORMED_TOKEN.
    if (parser.current().element == element::kMalformed) {
      tally.outcome = Outcome::MALFORMED_TOKEN;
      where.construct = label::kMalformedToken;
    } else if (failure.kind() == FailureKind::STORAGE_ERROR) {
      tally.outcome = Outcome::TOO_DEEP;
      where.construct = label::kCompilation;
    } else {
      tally.outcome = Outcome::INCOMPLETE;
    }
    tally.failure = where;
  } catch (const std::bad_alloc&) {
    stand();
    tally.outcome = Outcome::TOO_DEEP;
    tally.failure = ModernFailure{label::kCompilation, tally.lines};
  }
  return tally;
}

RawCounts raw_counts(const ModernTally& tally) {
  const ModernStore& store = tally.store;
  RawCounts counts;
  counts.lines = tally.lines;
  counts.comment_lines = tally.comment_lines;
  for (int code = kFirstOperator; code <= kLastOperator; ++code)
    counts.operators[static_cast<std::size_t>(code - kFirstOperator)] = store.operator_count(code);
  for (int k = 0; k < kConstructKinds; ++k)
    counts.constructs[static_cast<std::size_t>(k)] = store.construct_count(static_cast<ConstructKind>(k));
  counts.max_nesting_level = store.max_nesting_level();
  counts.max_nesting_line = store.max_nesting_line();
  counts.peaks = store.peaks();
  // Pads with zeros up to the deepest level and never shrinks: two peaks with a maximum level of 3
  // become three entries. A negative level is raised to 0 first, since the cast to size_t would
  // turn it into a huge size.
  counts.peaks.resize(std::max(counts.peaks.size(), static_cast<std::size_t>(std::max<std::int64_t>(store.max_nesting_level(), 0))));
  counts.distinct_operators = store.distinct_operators();
  counts.total_operators = store.total_operators();
  counts.names.reserve(store.names().size());
  for (const ModernName& name : store.names()) counts.names.push_back(RawName{name.text, name.kind, name.references});
  counts.repeated_references = store.repeated_references();
  return counts;
}

}  // namespace lodestar::modern
