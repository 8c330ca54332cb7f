#pragma once
// The modern store: the counts of one analysis of a later revision, recorded by the same
// operations as the Ada 83 metric store, in 64-bit counters and with no fixed capacity.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/metrics/metric_store.h"
#include "analyzer/scanner/reserved_words.h"

namespace lodestar::modern {

/// One entry of the name table, in order of first occurrence.
struct ModernName {
  std::string text;             ///< the name as written
  NameKind kind;                ///< its kind
  std::int64_t references = 0;  ///< references counted for it
};

/// Number of the counted operators ("and" .. ":=").
inline constexpr int kOperatorCount = kLastOperator - kFirstOperator + 1;

/// The counts of one analysis.
class ModernStore {
 public:
  /// RECORD_OPERATOR: one more occurrence of operator element ELEMENT (61..80).
  void record_operator(int element) { ++operators_[static_cast<std::size_t>(element - kFirstOperator)]; }
  /// A decision construct of KIND begins on LINE: counted, one level deeper.
  void begin_construct(ConstructKind kind, std::int64_t line);
  /// The innermost open decision construct ends.
  void end_construct();
  /// RECORD_NAME: enters NAME at its first occurrence (with KIND, or as a global when not
  /// declaring) or adds one reference; returns its entry number (0-based).
  std::size_t record_name(std::string_view name, NameKind kind);
  /// COUNT_OPERATOR_TOTALS: distinct and total operators over the 20 operators and 5 constructs.
  void count_operator_totals();

  /// Occurrences of operator element CODE (61..80).
  std::int64_t operator_count(int code) const { return operators_[static_cast<std::size_t>(code - kFirstOperator)]; }
  /// Decision constructs of KIND.
  std::int64_t construct_count(ConstructKind kind) const { return constructs_[static_cast<std::size_t>(kind)]; }
  /// Decision constructs open now.
  std::int64_t nesting_level() const { return nesting_level_; }
  /// The deepest nesting reached.
  std::int64_t max_nesting_level() const { return max_nesting_level_; }
  /// The line of the first construct that reached the deepest nesting (0: none).
  std::int64_t max_nesting_line() const { return max_nesting_line_; }
  /// Innermost peaks at depth DEPTH (1..): a construct that ends with none opened inside it.
  std::int64_t peak_count(std::int64_t depth) const {
    return depth >= 1 && static_cast<std::size_t>(depth) <= peaks_.size() ? peaks_[static_cast<std::size_t>(depth - 1)] : 0;
  }
  /// The peaks by depth, depth 1 first, up to the deepest with a peak.
  const std::vector<std::int64_t>& peaks() const { return peaks_; }
  /// The name table, in order of first occurrence.
  const std::vector<ModernName>& names() const { return names_; }
  /// REPEATED_REFERENCES (Halstead's N2).
  std::int64_t repeated_references() const { return repeated_references_; }
  /// DISTINCT_OPERATORS (Halstead's n1).
  std::int64_t distinct_operators() const { return distinct_operators_; }
  /// TOTAL_OPERATORS (Halstead's N1).
  std::int64_t total_operators() const { return total_operators_; }

  /// CURRENT_NAME_KIND: the kind given to the next name recorded while declaring.
  NameKind current_name_kind = NameKind::VARIABLE;
  /// DECLARING: true in a declarative region, false in a statement part.
  bool declaring = true;

 private:
  void grow_index();

  std::array<std::int64_t, kOperatorCount> operators_{};
  std::array<std::int64_t, kConstructKinds> constructs_{};
  std::vector<std::int64_t> peaks_;
  std::int64_t nesting_level_ = 0;
  std::int64_t max_nesting_level_ = 0;
  std::int64_t max_nesting_line_ = 0;
  bool peak_pending_ = true;
  std::vector<ModernName> names_;
  // Open addressing over a power-of-two number of slots, at most half full: a slot holds
  // the name's hash and its entry number + 1 (0: empty).
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t entry_plus_one = 0;
  };
  std::vector<Slot> index_ = std::vector<Slot>(1024);
  std::int64_t repeated_references_ = 0;
  std::int64_t distinct_operators_ = 0;
  std::int64_t total_operators_ = 0;
};

}  // namespace lodestar::modern
