#pragma once
// One analysis of one source of a later revision: scanner, recogniser and store, ending in
// one tally. Everything an analysis uses is its own, so analyses run side by side.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analyzer/metrics/report_figures.h"
#include "analyzer/metrics/unit_figures.h"
#include "analyzer/modern/modern_store.h"
#include "analyzer/modern/revision.h"

namespace lodestar::modern {

/// How an analysis ended.
enum class Outcome {
  OK,               ///< at least one compilation unit, read to the end of the source
  ONLY_PRAGMAS,     ///< no compilation unit, only pragmas (such as "pragma No_Body;")
  NO_UNIT,          ///< neither a unit nor a pragma: only comments and blanks
  INCOMPLETE,       ///< a construct the revision's syntax does not allow
  MALFORMED_TOKEN,  ///< a token no revision allows (or not this one: "[" before Ada 2022)
  TOO_DEEP,         ///< nested deeper than the recogniser's depth guard
};

/// Where an analysis failed.
struct ModernFailure {
  std::string_view construct;  ///< the label of the construct left incomplete
  std::int64_t line = 0;       ///< the line of the token the recogniser stood at
};

/// Everything one analysis found.
struct ModernTally {
  Revision revision = Revision::ADA_2022;  ///< the revision read
  Outcome outcome = Outcome::NO_UNIT;      ///< how it ended
  bool compilable = false;       ///< at least one compilation unit was recognised
  bool only_pragmas = false;     ///< the source holds pragmas and no compilation unit
  std::int64_t units = 0;        ///< compilation units recognised
  std::int64_t lines = 0;        ///< the line the analysis ended on (lines parsed)
  std::int64_t comment_lines = 0;  ///< comments with content up to where it ended
  ModernStore store;             ///< the counts (operator totals counted after a whole parse)
  std::optional<ModernFailure> failure;  ///< set for INCOMPLETE, MALFORMED_TOKEN and TOO_DEEP
  std::optional<FileUnits> file_units;   ///< the figures of each program unit, when asked for and the source was read to its end

  /// True when the source was read to its end: OK or ONLY_PRAGMAS.
  bool read_to_the_end() const { return outcome == Outcome::OK || outcome == Outcome::ONLY_PRAGMAS; }
  /// "Incomplete <construct> at line number N" for a failure; empty without one.
  std::string failure_notice() const;
};

/// Analyses BYTES as a source of REVISION (ADA_95 or later); PER_UNIT also collects the
/// figures of each program unit (ModernTally::file_units).
ModernTally analyse_modern(std::string_view bytes, Revision revision, bool per_unit = false);

/// The raw counts of TALLY, the input of the figures' derivation: the peaks by depth up to
/// the deepest nesting (0 where none peaked); the names are views into TALLY.
RawCounts raw_counts(const ModernTally& tally);

}  // namespace lodestar::modern
