#include "analyzer/metrics/unit_collector.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

namespace lodestar {

namespace {

constexpr int kDot = 82;
constexpr int kIdentifier = kIdentifierElement;
constexpr int kStringLiteral = kStringLiteralElement;
constexpr std::size_t kLineSuffixRoom = 8;  // "@" and a line number of up to seven digits

/// Makes UNIT's name unique in its file: "@" and its first line.
void append_first_line(UnitFigures& unit) {
  char suffix[24] = {'@'};
  const std::to_chars_result end = std::to_chars(std::begin(suffix) + 1, std::end(suffix), unit.first_line);
  unit.name.append(std::begin(suffix), end.ptr);
}

/// A key of NAME that equal names share: its length and its first and last eight bytes.
/// Names that differ only between those share it too, and are told apart by comparing them.
std::uint64_t name_key(const std::string& name) {
  const std::size_t length = name.size();
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  if (length >= 8) {
    std::memcpy(&head, name.data(), 8);
    std::memcpy(&tail, name.data() + length - 8, 8);
  } else {
    for (std::size_t k = 0; k < length; ++k) head |= std::uint64_t{static_cast<unsigned char>(name[k])} << (8 * k);
  }
  const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ length;
  return mixed ^ (mixed >> 29);
}

/// Halstead's measures from the four counts, in double precision.
UnitHalstead halstead_of(std::int64_t n1, std::int64_t n2, std::int64_t big_n1, std::int64_t big_n2) {
  UnitHalstead h;
  h.distinct_operators = n1;
  h.distinct_operands = n2;
  h.operator_occurrences = big_n1;
  h.operand_occurrences = big_n2;
  h.vocabulary = n1 + n2;
  h.length = big_n1 + big_n2;
  h.volume = h.vocabulary > 0 ? static_cast<double>(h.length) * std::log2(static_cast<double>(h.vocabulary)) : 0.0;
  h.difficulty = n2 > 0 ? (static_cast<double>(n1) / 2.0) * (static_cast<double>(big_n2) / static_cast<double>(n2)) : 0.0;
  h.effort = h.difficulty * h.volume;
  return h;
}

}  // namespace

UnitCollector::UnitCollector() : frames_(1) {
  frames_.reserve(8);
  top_changed();
  units_.reserve(32);
  construct_loops_.reserve(32);
  comment_lines_.reserve(256);
  runs_.reserve(64);
  gaps_.reserve(128);
  runs_.push_back({0, 0});  // the code lines are the outside part's until a unit takes one
}

void UnitCollector::mark_line(int line) {
  if (line > last_line_ + 1) gaps_.push_back({last_line_ + 1, line - 1, top_->owner});
  if (top_->owner != run_owner_) {
    runs_.push_back({line, top_->owner});
    run_owner_ = top_->owner;
  }
}

void UnitCollector::token_in_full(int line, int element, std::string_view text) {
  if (watching_ || line < last_line_) return token_watched(line, element, text);
  new_line(line);
}

void UnitCollector::token_watched(int line, int element, std::string_view text) {
  // (A line before the last with a token cannot come: the lines come in order.)
  if (line > last_line_) new_line(line);
  else last_first_on_line_ = false;
  if (capturing_parent_) {
    if (element == kIdentifier) parent_text_ += text;
    else if (element == kDot) parent_text_ += '.';
  } else if (name_wanted_ && (element == kIdentifier || element == kStringLiteral)) {
    name_unit(text);
  }
}

void UnitCollector::name_past_room(int entry) {
  // The name table grows a name at a time: room for many more at once.
  std::vector<std::uint64_t>& names = top_->names;
  if (names.empty()) names.assign(std::begin(top_->name_words), std::end(top_->name_words));
  const auto word = static_cast<std::size_t>(static_cast<unsigned>(entry) / 64);
  names.resize(std::max(word + 1, 2 * names.size()), 0);
  names_ = names.data();
  name_words_ = names.size();
  names_[word] |= std::uint64_t{1} << (static_cast<unsigned>(entry) % 64);
}

void UnitCollector::name_unit(std::string_view text) {
  if (!inside()) return;
  top_->name_pending = false;
  watch();
  // The expanded name: a subunit's parent name (already in name) or the enclosing unit's.
  UnitFigures& unit = innermost();
  if (unit.separate) {
    if (!unit.name.empty() && !unit.name.ends_with('.')) unit.name += '.';
  } else {
    unit.name.clear();
    if (unit.parent) {
      const std::string& outer = units_[*unit.parent].name;
      // Room for the line an overloaded name gets, so that it is not moved again.
      unit.name.reserve(outer.size() + 1 + text.size() + kLineSuffixRoom);
      unit.name += outer;
      unit.name += '.';
    }
  }
  unit.name += text;
}

void UnitCollector::construct_begin(int kind, bool decision_point) {
  ++top_->operators[kConstructSlot + kind];
  if (!inside()) return;
  Frame& frame = *top_;
  UnitFigures& unit = innermost();
  unit.max_decision_nesting = std::max(unit.max_decision_nesting, ++frame.decision_level);
  const bool loop = kind >= 1 && kind <= 3;
  construct_loops_.push_back(loop ? 1 : 0);
  if (loop) unit.max_loop_nesting = std::max(unit.max_loop_nesting, ++frame.loop_level);
  // A while or a for loop is a decision point, and so is an if; a case counts its
  // alternatives, a plain loop nothing.
  if (decision_point && (kind == 0 || kind == 2 || kind == 3)) decision();
}

void UnitCollector::construct_end() {
  if (!inside() || top_->decision_level == 0) return;
  Frame& frame = *top_;
  --frame.decision_level;
  if (construct_loops_.back() != 0) --frame.loop_level;
  construct_loops_.pop_back();
}

void UnitCollector::open_frame(UnitKind kind, bool name_pending, bool awaiting) {
  UnitFigures& unit = units_.emplace_back();
  unit.kind = kind;
  unit.first_line = last_line_;
  if (inside()) {
    unit.parent = static_cast<std::size_t>(top_->owner - 1);
    unit.depth = units_[*unit.parent].depth + 1;
  }
  const NameTally now = tally_now();
  settle_references(now);
  if (++depth_ == frames_.size()) frames_.emplace_back();
  top_changed();
  Frame& frame = *top_;
  std::fill(std::begin(frame.operators), std::end(frame.operators), 0);
  frame.operand_occurrences = 0;
  frame.references_mark = now.again;
  frame.code_lines = 0;
  frame.owner = static_cast<std::int32_t>(units_.size());
  frame.decision_level = 0;
  frame.loop_level = 0;
  frame.handler_depth = 0;
  frame.statement_complexity = 1;
  frame.short_circuit = 0;
  frame.has_statements = false;
  frame.awaiting_declaration = awaiting;
  frame.name_pending = name_pending;
  watch();
  // The keyword that opens the unit was taken already; first on its line, it brings the
  // line into the unit (from the frame it was counted in, the one below).
  if (last_first_on_line_ && last_line_ > 0) {
    --frames_[depth_ - 1].code_lines;
    ++frame.code_lines;
    if (runs_.back().line == last_line_) runs_.back().owner = frame.owner;
    else runs_.push_back({last_line_, frame.owner});
    run_owner_ = frame.owner;
  }
}

UnitOpening UnitCollector::open(UnitKind kind) {
  if (formal_depth > 0) return UnitOpening::NONE;
  if (inside() && top_->awaiting_declaration) {
    top_->awaiting_declaration = false;
    top_->name_pending = true;
    innermost().kind = kind;
    watch();
    return UnitOpening::CONTINUED;
  }
  open_frame(kind, true, false);
  return UnitOpening::OPENED;
}

void UnitCollector::open_generic() {
  open_frame(UnitKind::PACKAGE, false, true);
  units_.back().generic = true;
}

void UnitCollector::open_separate() {
  open_frame(UnitKind::PACKAGE_BODY, false, true);
  units_.back().separate = true;
  capturing_parent_ = true;
  parent_text_.clear();
  watch();
}

void UnitCollector::end_separate_parent() {
  capturing_parent_ = false;
  watch();
  if (inside()) innermost().name = parent_text_;
}

void UnitCollector::set_kind(UnitKind kind) {
  if (!inside()) return;
  UnitFigures& unit = innermost();
  unit.kind = kind;
  if (kind == UnitKind::INSTANTIATION) unit.generic = false;
}

void UnitCollector::statement_part() {
  if (inside()) top_->has_statements = true;
}

void UnitCollector::parameters_end() {
  if (inside()) innermost().parameters = parameters_seen_;
  parameters_seen_ = 0;
}

void UnitCollector::statement() {
  if (inside()) ++innermost().statements;
}

void UnitCollector::declaration() {
  if (inside()) ++innermost().declarations;
}

void UnitCollector::decision(std::int64_t count) {
  if (inside() && top_->handler_depth == 0) top_->statement_complexity += count;
}

void UnitCollector::short_circuit() {
  if (inside() && top_->handler_depth == 0) ++top_->short_circuit;
}

void UnitCollector::handlers_begin() {
  if (inside()) ++top_->handler_depth;
}

void UnitCollector::handlers_end() {
  if (inside()) --top_->handler_depth;
}

void UnitCollector::close() {
  if (!inside()) return;
  Frame& frame = *top_;
  UnitFigures& unit = innermost();
  unit.last_line = last_line_;
  unit.lines.code = frame.code_lines;
  std::int64_t n1 = 0;
  std::int64_t big_n1 = 0;
  const NameTally now = tally_now();
  settle_references(now);
  // A count is never negative: the sign bit of its negation is set for each one above 0 (a
  // form the compiler does two slots at a time).
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::int64_t count = frame.operators[slot];
    n1 += static_cast<std::int64_t>((0 - static_cast<std::uint64_t>(count)) >> 63);
    big_n1 += count;
  }
  // The name set, up to the last word the name table reaches, counted and cleared.
  std::int64_t n2 = 0;
  const std::size_t words =
      tally_ ? std::min(name_words_, static_cast<std::size_t>(now.taken - now.again + 63) / 64) : name_words_;
  for (std::size_t k = 0; k < words; ++k) {
    if (names_[k] == 0) continue;
    n2 += std::popcount(names_[k]);
    names_[k] = 0;
  }
  unit.halstead = halstead_of(n1, n2, big_n1, frame.operand_occurrences);
  if (unit_kind_entry(unit.kind).executable && frame.has_statements)
    unit.complexity = UnitComplexity{frame.statement_complexity, frame.short_circuit, frame.statement_complexity + frame.short_circuit};
  // Constructs left open (none after a complete parse) go with their unit.
  construct_loops_.resize(construct_loops_.size() - static_cast<std::size_t>(frame.decision_level));
  --depth_;
  top_changed();
  top_->references_mark = now.again;
  watch();
}

FileUnits UnitCollector::finish(std::int64_t lines) {
  const NameTally now = tally_now();
  settle_references(now);
  top_->references_mark = now.again;
  FileUnits file;
  const std::int64_t last = std::max<std::int64_t>(lines, 0);  // the file's last line
  UnitLines& outside = file.outside.lines;
  const auto lines_of = [this, &outside](std::int32_t owner) -> UnitLines& {
    return owner == 0 ? outside : units_[static_cast<std::size_t>(owner - 1)].lines;
  };
  outside.code = frames_[0].code_lines;
  for (std::size_t d = 1; d <= depth_; ++d) lines_of(frames_[d].owner).code = frames_[d].code_lines;
  // The gaps, and the lines past the last with a token, the outside part's.
  const auto in_gap = [this](std::int64_t line) {
    return std::any_of(gaps_.begin(), gaps_.end(), [line](const Gap& g) { return g.first <= line && line <= g.last; });
  };
  const auto owner_at = [this](std::int64_t line) {
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), line, [](std::int64_t l, const Run& r) { return l < r.line; });
    return std::prev(after)->owner;
  };
  // Code lines past the file's last line (which a file does not have) are not counted.
  for (std::int64_t line = last + 1; line <= last_line_; ++line)
    if (!in_gap(line)) --lines_of(owner_at(line)).code;
  for (const Gap& g : gaps_) {
    const std::int64_t first = std::max<std::int64_t>(g.first, 1);
    const std::int64_t end = std::min<std::int64_t>(g.last, last);
    if (first <= end) lines_of(g.owner).all += end - first + 1;
  }
  if (last > last_line_) outside.all += last - std::max(last_line_, 0);
  outside.all += outside.code;
  for (UnitFigures& unit : units_) unit.lines.all += unit.lines.code;
  // The comment lines, each counted once (the scanner gives them in order): a line in a
  // gap or past the last with a token is the gap's or the outside part's; any other line
  // has a token, and its run's owner.
  if (!std::is_sorted(comment_lines_.begin(), comment_lines_.end())) std::sort(comment_lines_.begin(), comment_lines_.end());
  std::int64_t comments_past_end = 0;
  int previous = 0;
  std::size_t gap = 0;
  std::size_t run = 0;
  for (int line : comment_lines_) {
    if (line < 1 || line > last) {
      ++comments_past_end;
      continue;
    }
    if (line == previous) continue;
    previous = line;
    if (line > last_line_) {
      ++outside.comment;
      continue;
    }
    while (gap < gaps_.size() && gaps_[gap].last < line) ++gap;
    if (gap < gaps_.size() && gaps_[gap].first <= line) {
      ++lines_of(gaps_[gap].owner).comment;
      continue;
    }
    while (run + 1 < runs_.size() && runs_[run + 1].line <= line) ++run;
    UnitLines& into = lines_of(runs_[run].owner);
    ++into.comment;
    ++into.code_and_comment;
  }
  // A line with neither token nor comment is blank.
  const auto blanks = [](UnitLines& l) { l.blank = l.all - l.code - l.comment + l.code_and_comment; };
  blanks(outside);
  for (UnitFigures& unit : units_) blanks(unit.lines);
  outside.comment += comments_past_end;
  // What the outside part counted of the tokens.
  const Frame& bottom = frames_[0];
  for (int slot = 0; slot < kSlots; ++slot) file.outside.operator_occurrences += bottom.operators[slot];
  file.outside.operand_occurrences = bottom.operand_occurrences;
  // Every unit named once: a name met more than once gets the line of each one's start.
  // The names are grouped by a key, and only the names of one key are compared.
  if (units_.size() > 1) {
    std::vector<std::pair<std::uint64_t, std::size_t>> keyed(units_.size());  // a name's key, its unit
    for (std::size_t k = 0; k < units_.size(); ++k) keyed[k] = {name_key(units_[k].name), k};
    std::sort(keyed.begin(), keyed.end());
    const auto name_of = [this, &keyed](std::size_t k) -> std::string& { return units_[keyed[k].second].name; };
    for (std::size_t first = 0; first < keyed.size();) {
      std::size_t end = first + 1;
      while (end < keyed.size() && keyed[end].first == keyed[first].first) ++end;
      if (end - first > 1) {
        // The names of one key, equal ones side by side.
        std::sort(keyed.begin() + static_cast<std::ptrdiff_t>(first), keyed.begin() + static_cast<std::ptrdiff_t>(end),
                  [this](const auto& a, const auto& b) { return units_[a.second].name < units_[b.second].name; });
        for (std::size_t same = first; same < end;) {
          std::size_t past = same + 1;
          while (past < end && name_of(past) == name_of(same)) ++past;
          if (past - same > 1)
            for (std::size_t k = same; k < past; ++k) append_first_line(units_[keyed[k].second]);
          same = past;
        }
      }
      first = end;
    }
  }
  file.units = std::move(units_);
  return file;
}

}  // namespace lodestar
