#pragma once
// The metric store: operator and construct counters, the nesting tracker, the name table
// and the parser's context variables, filled during the parse and read by the reports.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzer/scanner/reserved_words.h"
#include "analyzer/scanner/token_scanner.h"
#include "common/limits.h"
#include "common/numbers.h"

namespace lodestar {

/// The kind of a recorded name; the inventories are grouped by it.
enum class NameKind { PACKAGE, PROCEDURE, FUNCTION, TASK, BLOCK, VARIABLE, CONSTANT, GLOBAL };

/// The notifications the statement parsers send at decision constructs.
enum class ConstructEvent { IF_BEGIN, LOOP_BEGIN, WHILE_BEGIN, FOR_BEGIN, CASE_BEGIN, IF_END, LOOP_END, CASE_END };

/// The five decision constructs, in counter order.
enum class ConstructKind { IF, LOOP, WHILE, FOR, CASE };

/// Number of construct kinds.
inline constexpr int kConstructKinds = 5;

/// One entry of the name table, in order of first occurrence.
struct NameEntry {
  std::string text;      ///< the name as written
  NameKind kind;         ///< its kind
  Counter16 references;  ///< references counted for it
};

/// All counts of one analysis.
class MetricStore {
 public:
  /// A store in its program-start state; CURRENT_LINE gives CURRENT_LINE_NUMBER when a new
  /// maximum nesting depth is reached.
  explicit MetricStore(std::function<int()> current_line);
  /// Replaces the source of CURRENT_LINE_NUMBER (null: none, the line is then 0).
  void set_current_line(std::function<int()> current_line) { current_line_ = std::move(current_line); }

  /// RESET_COUNTS: operator, construct and peak counters and the nesting tracker to 0.
  void reset_counts();
  /// START_NAME_TABLE: an empty name table (the sentinel text is kept, never reported); names
  /// are recorded only after it.
  void start_name_table(std::string_view sentinel_text);
  /// RECORD_OPERATOR: one more occurrence of operator element ELEMENT (61..80).
  void record_operator(int element) {
    if (element < kFirstOperator || element > kLastOperator) no_operator(element);
    ++operator_count_[static_cast<std::size_t>(element - kFirstOperator)];
  }
  /// RECORD_CONSTRUCT: a begin or end event of a decision construct.
  void record_construct(ConstructEvent event);
  /// RECORD_NAME: enters NAME at its first occurrence or adds one reference; returns its
  /// entry number (0-based).
  int record_name(std::string_view name, NameKind kind);
  /// RECORD_NAME with a token's text; returns its entry number.
  int record_name(const Token& token, NameKind kind);
  /// COUNT_OPERATOR_TOTALS: distinct and total operators over the 20 operators and 5 constructs.
  void count_operator_totals();

  /// OPERATOR_COUNT of element code CODE (61..80).
  int operator_count(int code) const { return operator_count_[code - kFirstOperator].value(); }
  /// CONSTRUCT_COUNT of KIND.
  int construct_count(ConstructKind kind) const { return construct_count_[static_cast<int>(kind)].value(); }
  /// NESTING_LEVEL.
  int nesting_level() const { return nesting_level_.value(); }
  /// MAX_NESTING_LEVEL.
  int max_nesting_level() const { return max_nesting_level_.value(); }
  /// MAX_NESTING_LINE.
  int max_nesting_line() const { return max_nesting_line_; }
  /// PEAK_COUNT of depth 1..15.
  int peak_count(int depth) const { return peak_count_[depth - 1].value(); }
  /// NAME_COUNT.
  int name_count() const { return static_cast<int>(records_.size()); }
  /// Entry K (0-based) of the name table.
  const NameEntry& name(int k) const { return records_[static_cast<std::size_t>(k)].entry; }
  /// REPEATED_REFERENCES (Halstead's N2).
  int repeated_references() const { return repeated_references_.value(); }
  /// DISTINCT_OPERATORS (Halstead's n1).
  int distinct_operators() const { return distinct_operators_.value(); }
  /// TOTAL_OPERATORS (Halstead's N1).
  int total_operators() const { return total_operators_.value(); }

  /// CURRENT_NAME_KIND: the kind given to the next name recorded while declaring.
  NameKind current_name_kind = NameKind::VARIABLE;
  /// DECLARING: true in a declarative region, false in a statement part.
  bool declaring = true;
  /// PLAIN_LOOP: false between an iteration scheme and its "loop".
  bool plain_loop = true;

 private:
  [[noreturn, gnu::cold]] static void no_operator(int element);

  std::function<int()> current_line_;
  std::array<Counter16, kLastOperator - kFirstOperator + 1> operator_count_{};
  std::array<Counter16, kConstructKinds> construct_count_{};
  std::array<Counter16, kMaxPeakDepth> peak_count_{};
  Counter16 nesting_level_;
  Counter16 max_nesting_level_;
  int max_nesting_line_ = 0;
  bool peak_pending_ = true;
  // A name as the index compares it: its first sixteen bytes (zero past its end) as two
  // words, its length and its hash, which takes in every byte of it.
  struct NameKey {
    std::uint64_t head[2];
    int length;
    std::uint32_t hash;
  };
  static NameKey key_of(const char* text, int length);
  int record_key(const NameKey& key, std::string_view name, NameKind kind);
  // Kept out of the search, which then needs few registers: most names are found again.
  [[gnu::noinline]] int enter_name(const NameKey& key, std::size_t slot, std::string_view name, NameKind kind);

  // An entry with its key, in one cache line: a name found again is compared and counted
  // there.
  struct alignas(64) NameRecord {
    NameKey key;
    NameEntry entry;
  };

  std::string sentinel_;
  std::vector<NameRecord> records_;
  // The index of the name table: open addressing over kIndexSlots slots, at least twice the
  // capacity so that a search stops after a probe or two. A slot holds the top bits of a
  // name's hash and its entry number + 1 (0: empty).
  struct IndexSlot {
    std::uint16_t hash_bits = 0;
    std::uint16_t entry_plus_one = 0;
  };
  static constexpr std::size_t kIndexSlots = 4096;
  static_assert(kIndexSlots >= 2 * kNameTableCapacity && (kIndexSlots & (kIndexSlots - 1)) == 0);
  static_assert(kNameTableCapacity < 0xffff);
  std::vector<IndexSlot> index_;  // sized and cleared when the name table starts
  Counter16 repeated_references_;
  Counter16 distinct_operators_;
  Counter16 total_operators_;
};

}  // namespace lodestar
