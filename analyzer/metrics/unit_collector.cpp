#include "analyzer/metrics/unit_collector.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "analyzer/scanner/reserved_words.h"

namespace lodestar {

namespace {

constexpr int kDot = 82;
constexpr int kIdentifier = kIdentifierElement;
constexpr int kStringLiteral = kStringLiteralElement;
constexpr int kConstructSlot = kLastOperator - kFirstOperator + 1;  // first construct slot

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

UnitCollector::UnitCollector() : line_owner_(1024, -1) {
  units_.reserve(32);
  open_.reserve(16);
  comment_lines_.reserve(256);
}

void UnitCollector::token_in_full(int line, int element, std::string_view text) {
  const bool first_on_line = line != last_line_;
  if (first_on_line && line >= 0) {
    if (static_cast<std::size_t>(line) >= line_owner_.size())
      line_owner_.resize(std::max(static_cast<std::size_t>(line) + 1, 2 * line_owner_.size()), -1);
    line_owner_[static_cast<std::size_t>(line)] = open_.empty() ? 0 : static_cast<std::int32_t>(open_.back().unit + 1);
    last_line_ = line;
  }
  last_first_on_line_ = first_on_line;
  if (element == kIdentifier) ++identifiers_taken_;
  if (element >= kFirstOperator && element <= kLastOperator) count_operator(element - kFirstOperator);
  if (capturing_parent_) {
    if (element == kIdentifier) parent_text_ += text;
    else if (element == kDot) parent_text_ += '.';
  } else if (names_from_tokens && !open_.empty() && open_.back().name_pending &&
             (element == kIdentifier || element == kStringLiteral)) {
    name_unit(text);
  }
}

void UnitCollector::name_unit(std::string_view text) {
  if (open_.empty()) return;
  open_.back().name_pending = false;
  name_wanted_ = false;
  // The expanded name: a subunit's parent name (already in name) or the enclosing unit's.
  UnitFigures& unit = units_[open_.back().unit];
  if (unit.separate && !unit.name.empty() && !unit.name.ends_with('.')) unit.name += '.';
  const std::string prefix = unit.separate ? unit.name : (unit.parent ? units_[*unit.parent].name + "." : std::string());
  unit.name = prefix + std::string(text);
}

void UnitCollector::construct_begin(int kind, bool decision_point) {
  count_operator(kConstructSlot + kind);
  if (open_.empty()) return;
  Frame& frame = open_.back();
  UnitFigures& unit = units_[frame.unit];
  unit.max_decision_nesting = std::max(unit.max_decision_nesting, ++frame.decision_level);
  const bool loop = kind >= 1 && kind <= 3;
  frame.open_loops.push_back(loop);
  if (loop) unit.max_loop_nesting = std::max(unit.max_loop_nesting, ++frame.loop_level);
  // A while or a for loop is a decision point, and so is an if; a case counts its
  // alternatives, a plain loop nothing.
  if (decision_point && (kind == 0 || kind == 2 || kind == 3)) decision();
}

void UnitCollector::construct_end() {
  if (open_.empty() || open_.back().open_loops.empty()) return;
  Frame& frame = open_.back();
  --frame.decision_level;
  if (frame.open_loops.back()) --frame.loop_level;
  frame.open_loops.pop_back();
}

void UnitCollector::open_frame(UnitKind kind, bool name_pending, bool awaiting) {
  UnitFigures unit;
  unit.kind = kind;
  unit.first_line = last_line_;
  if (!open_.empty()) {
    unit.parent = open_.back().unit;
    unit.depth = units_[open_.back().unit].depth + 1;
  }
  units_.push_back(std::move(unit));
  Frame frame;
  frame.unit = units_.size() - 1;
  frame.name_pending = name_pending;
  frame.awaiting_declaration = awaiting;
  if (!spare_names_.empty()) {
    frame.names = std::move(spare_names_.back());
    spare_names_.pop_back();
  }
  open_.push_back(std::move(frame));
  note_name_wanted();
  // The keyword that opens the unit was taken already; first on its line, it brings the
  // line into the unit.
  if (last_first_on_line_ && last_line_ > 0 && static_cast<std::size_t>(last_line_) < line_owner_.size())
    line_owner_[static_cast<std::size_t>(last_line_)] = static_cast<std::int32_t>(units_.size());
}

UnitOpening UnitCollector::open(UnitKind kind) {
  if (formal_depth > 0) return UnitOpening::NONE;
  if (!open_.empty() && open_.back().awaiting_declaration) {
    Frame& frame = open_.back();
    frame.awaiting_declaration = false;
    frame.name_pending = true;
    units_[frame.unit].kind = kind;
    note_name_wanted();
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
}

void UnitCollector::end_separate_parent() {
  capturing_parent_ = false;
  if (!open_.empty()) units_[open_.back().unit].name = parent_text_;
}

void UnitCollector::set_kind(UnitKind kind) {
  if (open_.empty()) return;
  UnitFigures& unit = units_[open_.back().unit];
  unit.kind = kind;
  if (kind == UnitKind::INSTANTIATION) unit.generic = false;
}

void UnitCollector::statement_part() {
  if (!open_.empty()) open_.back().has_statements = true;
}

void UnitCollector::parameters_end() {
  if (!open_.empty()) units_[open_.back().unit].parameters = parameters_seen_;
  parameters_seen_ = 0;
}

void UnitCollector::statement() {
  if (!open_.empty()) ++units_[open_.back().unit].statements;
}

void UnitCollector::declaration() {
  if (!open_.empty()) ++units_[open_.back().unit].declarations;
}

void UnitCollector::decision(std::int64_t count) {
  if (!open_.empty() && open_.back().handler_depth == 0) open_.back().statement_complexity += count;
}

void UnitCollector::short_circuit() {
  if (!open_.empty() && open_.back().handler_depth == 0) ++open_.back().short_circuit;
}

void UnitCollector::handlers_begin() {
  if (!open_.empty()) ++open_.back().handler_depth;
}

void UnitCollector::handlers_end() {
  if (!open_.empty()) --open_.back().handler_depth;
}

void UnitCollector::close() {
  if (open_.empty()) return;
  Frame& frame = open_.back();
  UnitFigures& unit = units_[frame.unit];
  unit.last_line = last_line_;
  std::int64_t n1 = 0;
  std::int64_t big_n1 = 0;
  for (std::int64_t count : frame.operators) {
    if (count == 0) continue;
    ++n1;
    big_n1 += count;
  }
  std::int64_t n2 = 0;
  for (std::uint64_t word : frame.names) n2 += std::popcount(word);
  unit.halstead = halstead_of(n1, n2, big_n1, frame.operand_occurrences);
  if (unit_kind_entry(unit.kind).executable && frame.has_statements)
    unit.complexity = UnitComplexity{frame.statement_complexity, frame.short_circuit, frame.statement_complexity + frame.short_circuit};
  std::fill(frame.names.begin(), frame.names.end(), 0);
  spare_names_.push_back(std::move(frame.names));
  open_.pop_back();
  note_name_wanted();
}

FileUnits UnitCollector::finish(std::int64_t lines) {
  FileUnits file;
  const std::size_t count = static_cast<std::size_t>(std::max<std::int64_t>(lines, 0)) + 1;
  line_owner_.resize(std::max(line_owner_.size(), count), -1);
  // A line without a token goes to the innermost unit whose span holds it: the units stand
  // parents first, so a nested unit overwrites its parent's claim. Such a line is marked by
  // its owner's index + 1 made negative (-1: outside), a code line keeps its owner + 1.
  for (std::size_t k = 0; k < units_.size(); ++k) {
    const UnitFigures& unit = units_[k];
    const std::int64_t last = std::min<std::int64_t>(unit.last_line, lines);
    for (std::int64_t line = std::max<std::int64_t>(unit.first_line, 1); line <= last; ++line) {
      std::int32_t& owner = line_owner_[static_cast<std::size_t>(line)];
      if (owner < 0) owner = -static_cast<std::int32_t>(k + 2);
    }
  }
  // The comment lines, marked in the top bit of their owner.
  constexpr std::uint32_t kComment = 0x80000000u;
  std::vector<std::uint32_t> mark(count, 0);
  std::int64_t comments_past_end = 0;
  for (int line : comment_lines_) {
    if (line >= 1 && static_cast<std::size_t>(line) < count) mark[static_cast<std::size_t>(line)] = kComment;
    else ++comments_past_end;
  }
  const auto lines_of = [&](std::int32_t who) -> UnitLines& {
    return who == 0 ? outside_.lines : units_[static_cast<std::size_t>(who - 1)].lines;
  };
  for (std::size_t line = 1; line < count; ++line) {
    const std::int32_t owner = line_owner_[line];
    const bool code = owner >= 0;
    UnitLines& into = lines_of(code ? owner : -owner - 1);
    const bool note = mark[line] != 0;
    ++into.all;
    if (code) ++into.code;
    if (note) ++into.comment;
    if (code && note) ++into.code_and_comment;
    if (!code && !note) ++into.blank;
  }
  outside_.lines.comment += comments_past_end;
  // Every unit named once: a name met more than once gets the line of each one's start.
  std::vector<std::size_t> order(units_.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return units_[a].name < units_[b].name; });
  std::vector<bool> overloaded(units_.size(), false);
  for (std::size_t k = 1; k < order.size(); ++k)
    if (units_[order[k]].name == units_[order[k - 1]].name) overloaded[order[k]] = overloaded[order[k - 1]] = true;
  for (std::size_t k = 0; k < units_.size(); ++k)
    if (overloaded[k]) units_[k].name += "@" + std::to_string(units_[k].first_line);
  file.units = std::move(units_);
  file.outside = outside_;
  return file;
}

}  // namespace lodestar
