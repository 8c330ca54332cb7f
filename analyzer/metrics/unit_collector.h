#pragma once
// The collector of per-unit figures: the parser tells it where each program unit begins and
// ends and what it meets on the way, and every token, name, operator and decision point is
// counted into the innermost unit open at the time (or into the part outside all units).
//
// Lines: a line holding a token belongs to the unit that was innermost open when the first
// token of the line was taken (a unit that begins on a line with its keyword first on it
// takes that line). A line without a token (blank, or comment only) belongs to the
// innermost unit whose span (first to last line) holds it, or else to the outside part.
// So every line of the file belongs to exactly one unit or to the outside part.
//
// The collector is told of every token, so the commonest calls (a token neither first on
// its line nor awaited for a name, an operator, a name) are a few instructions each: the
// part outside all units is a frame of its own at the bottom of the stack of open units, so
// that there is always a frame to count into; a token on the line of the one before, with
// no unit waiting for its name, is one comparison. The operand occurrences are not counted
// name by name: the store counts the names found again, and each frame takes the
// difference of that count over the stretches in which it is innermost open (from its
// opening or the closing of a unit inside it to its closing or the opening of the next
// one). Lines are not kept one by one: the lines come in order, a
// code line counts into the frame open at its first token, and the collector keeps where
// the owner of the code lines changes (a run) and each run of lines without a token (a
// gap). A gap lies wholly inside the span of every unit open when the token after it is
// taken (each opened at a token before the gap and closed at one after it) and of no other,
// since a unit's span begins and ends on a line with a token: so it belongs to the unit
// open then, the innermost whose span holds it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/metrics/unit_figures.h"
#include "analyzer/scanner/reserved_words.h"

namespace lodestar {

/// What an open request did: nothing (a generic formal subprogram), a new unit, or the kind
/// of a unit already open (the declaration after "generic" or "separate (...)").
enum class UnitOpening { NONE, OPENED, CONTINUED };

/// Collects the units of one file while it is parsed.
class UnitCollector {
 public:
  /// An empty collector.
  UnitCollector();
  UnitCollector(const UnitCollector&) = delete;
  UnitCollector& operator=(const UnitCollector&) = delete;

  /// A token taken by the parser: its line and element code, and TEXT() its text. The
  /// commonest token, neither first on its line nor wanted for a name, costs a comparison
  /// here, and its text is not looked at.
  template <typename Text>
  void token(int line, int element, const Text& text) {
    if (line == plain_line_) {
      last_first_on_line_ = false;
      return;
    }
    token_in_full(line, element, text());
  }
  /// An operator (element ELEMENT, kFirstOperator..kLastOperator) taken, after its token.
  void operator_taken(int element) { ++top_->operators[element - kFirstOperator]; }
  /// A name recorded in the name table as entry ENTRY, after its token.
  void name(int entry) {
    const auto word = static_cast<std::size_t>(static_cast<unsigned>(entry) / 64);
    if (word >= name_words_) return name_past_room(entry);
    names_[word] |= std::uint64_t{1} << (static_cast<unsigned>(entry) % 64);
  }
  /// The names the store has taken so far (entered or found again), and those of them
  /// found again (the operand occurrences).
  struct NameTally {
    std::int64_t taken = 0;  ///< every name recorded
    std::int64_t again = 0;  ///< names found again (a reference counted)
  };
  /// Where the collector reads the store's name tally, at the start and end of each unit:
  /// a unit's operand occurrences are the names found again while it was innermost open.
  void count_names_from(std::function<NameTally()> tally) {
    tally_ = std::move(tally);
    top_->references_mark = tally_now().again;
  }
  /// A decision construct begins (0 if, 1 plain loop, 2 while, 3 for, 4 case); an if, a
  /// while and a for are a DECISION_POINT of the statement complexity unless told otherwise.
  void construct_begin(int kind, bool decision_point = true);
  /// The innermost decision construct ends.
  void construct_end();

  /// Opens a unit of KIND at the token taken last (its keyword).
  UnitOpening open(UnitKind kind);
  /// Opens a generic unit at "generic"; its kind and name come with its declaration.
  void open_generic();
  /// Opens a subunit at "separate"; the parent's name is taken from the tokens up to ")".
  void open_separate();
  /// The parent name of a subunit is complete.
  void end_separate_parent();
  /// Names the innermost open unit TEXT (its simple name, or a child unit's dotted name).
  void name_unit(std::string_view text);
  /// Sets the kind of the innermost open unit.
  void set_kind(UnitKind kind);
  /// The innermost open unit has a statement part.
  void statement_part();
  /// Closes the innermost open unit at the token taken last.
  void close();
  /// The first identifier or string literal after a unit's keyword names the unit; false
  /// when the parser names each unit with name_unit.
  bool names_from_tokens = true;
  /// Generic formal subprograms open no unit while this is above 0.
  int formal_depth = 0;

  /// The formal part of the innermost unit's header begins.
  void parameters_begin() { parameters_seen_ = 0; }
  /// COUNT parameters named in a parameter specification.
  void parameters(std::int64_t count) { parameters_seen_ += count; }
  /// Names (identifiers and numeric literals) taken so far: across an identifier list,
  /// the identifiers it names.
  std::int64_t names_taken() const { return tally_now().taken; }
  /// The formal part of the innermost unit's header ends.
  void parameters_end();
  /// One statement of the innermost unit.
  void statement();
  /// One declaration of the innermost unit.
  void declaration();
  /// One decision point of the statement complexity (COUNT of them).
  void decision(std::int64_t count = 1);
  /// One `and then` or `or else`.
  void short_circuit();
  /// Exception handlers of the innermost unit begin.
  void handlers_begin();
  /// Exception handlers of the innermost unit end.
  void handlers_end();

  /// Where the scanner records the line of each comment with content.
  std::vector<int>& comment_lines() { return comment_lines_; }

  /// The units of a file of LINES lines (all units closed), with unique names.
  FileUnits finish(std::int64_t lines);

 private:
  /// The operator slots: the 20 operators, then the 5 decision constructs.
  static constexpr int kOperatorSlots = kLastOperator - kFirstOperator + 1;
  static constexpr int kConstructSlot = kOperatorSlots;
  static constexpr int kSlots = kConstructSlot + 5;
  /// No line: plain_line_ while a token may name a unit.
  static constexpr int kNoLine = -1;
  /// The words of a frame's name set kept in the frame: 1,536 names, all those of a file in
  /// Ada 83 mode.
  static constexpr std::size_t kNameWordsInFrame = 24;

  struct Frame {
    std::int64_t operators[kSlots] = {};   // occurrences per slot
    std::uint64_t name_words[kNameWordsInFrame] = {};  // bit per name table entry used
    std::vector<std::uint64_t> names;      // the same, once past name_words (which it then replaces)
    std::int64_t operand_occurrences = 0;  // names found again while it was innermost, up to references_mark
    std::int64_t references_mark = 0;      // the store's names found again when it last became innermost
    std::int64_t code_lines = 0;           // lines whose first token it took
    std::int32_t owner = 0;                // index in units_ + 1; 0 for the outside part
    std::int64_t decision_level = 0;       // its decision constructs open
    std::int64_t loop_level = 0;
    std::int64_t handler_depth = 0;
    std::int64_t statement_complexity = 1;
    std::int64_t short_circuit = 0;
    bool has_statements = false;
    bool awaiting_declaration = false;  // a generic or subunit before its unit keyword
    bool name_pending = false;          // the next identifier or string literal names it
  };
  bool inside() const { return depth_ > 0; }
  UnitFigures& innermost() { return units_[static_cast<std::size_t>(top_->owner - 1)]; }
  /// A run of code lines of one owner from LINE on.
  struct Run {
    std::int32_t line;
    std::int32_t owner;
  };
  /// Lines FIRST to LAST without a token, of OWNER.
  struct Gap {
    std::int32_t first;
    std::int32_t last;
    std::int32_t owner;
  };
  /// The first token of LINE, past the last line with a token.
  void new_line(int line) {
    if (line > last_line_ + 1 || top_->owner != run_owner_) mark_line(line);
    ++top_->code_lines;
    last_line_ = line;
    plain_line_ = watching_ ? kNoLine : line;
    last_first_on_line_ = true;
  }
  [[gnu::noinline]] void mark_line(int line);
  [[gnu::noinline]] void token_in_full(int line, int element, std::string_view text);
  [[gnu::noinline]] void token_watched(int line, int element, std::string_view text);
  [[gnu::noinline]] void name_past_room(int entry);
  /// The innermost frame has changed.
  void top_changed() {
    top_ = &frames_[depth_];
    names_ = top_->names.empty() ? top_->name_words : top_->names.data();
    name_words_ = top_->names.empty() ? kNameWordsInFrame : top_->names.size();
  }
  void open_frame(UnitKind kind, bool name_pending, bool awaiting);
  void watch() {
    name_wanted_ = names_from_tokens && inside() && top_->name_pending;
    watching_ = name_wanted_ || capturing_parent_;
    plain_line_ = watching_ ? kNoLine : last_line_;
  }
  /// The store's name tally now (none without a store).
  NameTally tally_now() const { return tally_ ? tally_() : NameTally{}; }
  /// The innermost frame's operand occurrences up to NOW (it stops or starts being innermost).
  void settle_references(const NameTally& now) { top_->operand_occurrences += now.again - top_->references_mark; }

  std::vector<UnitFigures> units_;
  // The open frames: [0] the outside part, [depth_] the innermost open unit. Frames past
  // depth_ are kept for the units opened next, with their name bit sets cleared.
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  Frame* top_ = nullptr;  // &frames_[depth_]
  std::uint64_t* names_ = nullptr;  // top_'s name set
  std::size_t name_words_ = 0;      // its words
  std::vector<char> construct_loops_;  // per open decision construct, innermost last: a loop
  std::vector<Run> runs_;  // in line order, each of another owner than the one before
  std::int32_t run_owner_ = 0;  // runs_.back().owner
  std::vector<Gap> gaps_;  // in line order
  std::vector<int> comment_lines_;
  int last_line_ = 0;
  int plain_line_ = kNoLine;  // last_line_, unless a token may name a unit (then kNoLine)
  bool last_first_on_line_ = false;
  bool watching_ = false;          // a token may name a unit or a subunit's parent
  bool name_wanted_ = false;       // the innermost unit waits for its name from a token
  bool capturing_parent_ = false;  // the tokens spell a subunit's parent name
  std::string parent_text_;
  std::int64_t parameters_seen_ = 0;
  std::function<NameTally()> tally_;  // the store's name tally (none: no names)
};

}  // namespace lodestar
