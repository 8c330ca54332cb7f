#include "analyzer/metrics/unit_collector.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace lodestar {

namespace {

constexpr int kDot = 82;
constexpr int kIdentifier = kIdentifierElement;
constexpr int kStringLiteral = kStringLiteralElement;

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

UnitCollector::UnitCollector() : frames_(8), top_(&frames_[0]), line_owner_(1024, -1), code_lines_(1, 0) {
  units_.reserve(32);
  code_lines_.reserve(33);
  construct_loops_.reserve(32);
  comment_lines_.reserve(256);
}

void UnitCollector::token_in_full(int line, int element, std::string_view text) {
  const bool first_on_line = line != last_line_;
  if (first_on_line && line >= 0) {
    if (static_cast<std::size_t>(line) >= line_owner_.size())
      line_owner_.resize(std::max(static_cast<std::size_t>(line) + 1, 2 * line_owner_.size()), -1);
    line_owner_[static_cast<std::size_t>(line)] = top_->owner;
    ++code_lines_[static_cast<std::size_t>(top_->owner)];
    last_line_ = line;
  }
  last_first_on_line_ = first_on_line;
  ++top_->operators[operator_slot(element)];
  if (capturing_parent_) {
    if (element == kIdentifier) parent_text_ += text;
    else if (element == kDot) parent_text_ += '.';
  } else if (name_wanted_ && (element == kIdentifier || element == kStringLiteral)) {
    name_unit(text);
  }
}

void UnitCollector::grow_names(std::size_t word) {
  // The name table grows a name at a time: room for many more at once.
  std::vector<std::uint64_t>& names = top_->names;
  names.resize(std::max(word + 1, 2 * names.size() + 4), 0);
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
      unit.name.reserve(outer.size() + 1 + text.size());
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
  if (++depth_ == frames_.size()) frames_.emplace_back();
  top_ = &frames_[depth_];
  Frame& frame = *top_;
  std::fill(std::begin(frame.operators), std::end(frame.operators), 0);
  frame.operand_occurrences = 0;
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
  // line into the unit.
  code_lines_.push_back(0);
  if (last_first_on_line_ && last_line_ > 0 && static_cast<std::size_t>(last_line_) < line_owner_.size()) {
    std::int32_t& owner = line_owner_[static_cast<std::size_t>(last_line_)];
    --code_lines_[static_cast<std::size_t>(owner)];
    ++code_lines_[static_cast<std::size_t>(frame.owner)];
    owner = frame.owner;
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
  std::int64_t n1 = 0;
  std::int64_t big_n1 = 0;
  for (int slot = 0; slot < kOtherSlot; ++slot) {
    const std::int64_t count = frame.operators[slot];
    n1 += count != 0 ? 1 : 0;
    big_n1 += count;
  }
  std::int64_t n2 = 0;
  for (std::uint64_t& word : frame.names) {
    n2 += std::popcount(word);
    word = 0;
  }
  unit.halstead = halstead_of(n1, n2, big_n1, frame.operand_occurrences);
  if (unit_kind_entry(unit.kind).executable && frame.has_statements)
    unit.complexity = UnitComplexity{frame.statement_complexity, frame.short_circuit, frame.statement_complexity + frame.short_circuit};
  // Constructs left open (none after a complete parse) go with their unit.
  construct_loops_.resize(construct_loops_.size() - static_cast<std::size_t>(frame.decision_level));
  top_ = &frames_[--depth_];
  watch();
}

FileUnits UnitCollector::finish(std::int64_t lines) {
  FileUnits file;
  const std::size_t count = static_cast<std::size_t>(std::max<std::int64_t>(lines, 0)) + 1;
  if (line_owner_.size() < count) line_owner_.resize(count, -1);
  UnitLines& outside = file.outside.lines;
  const auto lines_of = [this, &outside](std::size_t owner) -> UnitLines& {
    return owner == 0 ? outside : units_[owner - 1].lines;
  };
  // The code lines, each counted where its first token was taken, past the end not.
  for (std::size_t line = count; line < line_owner_.size() && line <= static_cast<std::size_t>(std::max(last_line_, 0)); ++line)
    if (line_owner_[line] >= 0) --code_lines_[static_cast<std::size_t>(line_owner_[line])];
  if (line_owner_[0] >= 0) --code_lines_[static_cast<std::size_t>(line_owner_[0])];
  outside.code = code_lines_[0];
  for (std::size_t k = 0; k < units_.size(); ++k) units_[k].lines.code = code_lines_[k + 1];
  // A line without a token goes to the innermost unit whose span holds it, the last to
  // begin of those that do: a sweep keeps the units begun so far on a stack, the last
  // begun on top, and drops from the top those that ended before the line. Every unit
  // begins and ends on a line with a token, so a run of lines without one has a single
  // owner. Such a line is marked by its owner + 1 made negative (-1: outside).
  std::int32_t* const owners = line_owner_.data();
  std::vector<std::size_t> holding;
  std::size_t next = 0;
  for (std::size_t line = 1; line < count;) {
    if (owners[line] >= 0) {
      ++line;
      continue;
    }
    std::size_t end = line + 1;
    while (end < count && owners[end] < 0) ++end;
    const auto at = static_cast<std::int64_t>(line);
    while (next < units_.size() && units_[next].first_line <= at) holding.push_back(next++);
    while (!holding.empty() && units_[holding.back()].last_line < at) holding.pop_back();
    const std::size_t span_owner = holding.empty() ? 0 : holding.back() + 1;
    std::fill(owners + line, owners + end, -static_cast<std::int32_t>(span_owner) - 1);
    lines_of(span_owner).all += static_cast<std::int64_t>(end - line);
    line = end;
  }
  outside.all += outside.code;
  for (UnitFigures& unit : units_) unit.lines.all += unit.lines.code;
  // The comment lines, each counted once (the scanner gives them in order).
  if (!std::is_sorted(comment_lines_.begin(), comment_lines_.end())) std::sort(comment_lines_.begin(), comment_lines_.end());
  std::int64_t comments_past_end = 0;
  int previous = 0;
  for (int line : comment_lines_) {
    if (line < 1 || static_cast<std::size_t>(line) >= count) {
      ++comments_past_end;
      continue;
    }
    if (line == previous) continue;
    previous = line;
    const std::int32_t owner = line_owner_[static_cast<std::size_t>(line)];
    const bool code = owner >= 0;
    UnitLines& into = lines_of(static_cast<std::size_t>(code ? owner : -owner - 1));
    ++into.comment;
    if (code) ++into.code_and_comment;
  }
  // A line with neither token nor comment is blank.
  const auto blanks = [](UnitLines& l) { l.blank = l.all - l.code - l.comment + l.code_and_comment; };
  blanks(outside);
  for (UnitFigures& unit : units_) blanks(unit.lines);
  outside.comment += comments_past_end;
  // What the outside part counted of the tokens.
  const Frame& bottom = frames_[0];
  for (int slot = 0; slot < kOtherSlot; ++slot) file.outside.operator_occurrences += bottom.operators[slot];
  file.outside.operand_occurrences = bottom.operand_occurrences;
  // Every unit named once: a name met more than once gets the line of each one's start.
  if (units_.size() > 1) {
    std::vector<std::size_t> order(units_.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return units_[a].name < units_[b].name; });
    std::vector<char> overloaded(units_.size(), 0);
    bool any = false;
    for (std::size_t k = 1; k < order.size(); ++k) {
      if (units_[order[k]].name != units_[order[k - 1]].name) continue;
      overloaded[order[k]] = overloaded[order[k - 1]] = 1;
      any = true;
    }
    if (any)
      for (std::size_t k = 0; k < units_.size(); ++k)
        if (overloaded[k] != 0) (units_[k].name += '@') += std::to_string(units_[k].first_line);
  }
  file.units = std::move(units_);
  return file;
}

}  // namespace lodestar
