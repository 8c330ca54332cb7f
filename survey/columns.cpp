/*
 * Supplies the two column tables and the lookups that output formats share, so that a figure is
 * named and extracted in one place. Each entry pairs its names with a small function that takes a
 * file's or a unit's record and gives a double, or nothing when the record lacks that figure. The
 * CSV writer walks the same table once for its header and once for each row, so list order is
 * output order and both stay aligned. Whole numbers travel as double too, and the kind tells the
 * writer to turn them back.
 */
#include "survey/columns.h"

#include <numeric>

namespace lodestar::survey {

namespace {

using Figure = std::optional<double>;

/// FIGURE of SECTION when that report was printed.
template <typename Section, typename Take>
Figure of(const std::optional<Section>& section, Take take) {
  // The explicit Figure is needed because a bare number and nullopt have no common type for the
  // conditional. An absent section gives an empty figure, not 0, so a report that was not printed
  // stays distinct from a count of zero.
  return section ? Figure(take(*section)) : std::nullopt;
}

}  // namespace

int decision_constructs(const NestingFigures& nesting) {
  // The initial value 0 is an int, which makes the whole sum an int. A procedure with a single if
  // and no other construct gives 1.
  return std::accumulate(nesting.constructs.begin(), nesting.constructs.end(), 0);
}

// Order matters twice: column() indexes this array by ColumnId, and CsvWriter::render writes the
// four TEXT entries by hand, as path, outcome, message and gates, before it loops over the rest.
// Those four have a null figure, so check the kind before calling it. When adding a column, extend
// ColumnId and kColumnCount at the same place in the order. A count larger than the list still
// compiles and leaves a blank TEXT entry at the end, which would get a header field but no value
// in the rows.
const std::array<Column, kColumnCount> kColumns = {{
    {"path", "path", "path", "Path", "", ColumnKind::TEXT, 0, false, nullptr},
    {"outcome", "outcome", "outcome", "Outcome", "", ColumnKind::TEXT, 0, false, nullptr},
    {"message", "message", "", "", "", ColumnKind::TEXT, 0, false, nullptr},
    {"gates", "gates", "", "", "", ColumnKind::TEXT, 0, false, nullptr},
    {"lines", "lines", "lines", "Lines", "", ColumnKind::WHOLE, 0, false,
     [](const FileRecord& r) { return of(r.comments, [](const CommentFigures& c) { return c.lines; }); }},
    {"comment_lines", "comment_lines", "comm", "Comment lines", "", ColumnKind::WHOLE, 0, false,
     [](const FileRecord& r) { return of(r.comments, [](const CommentFigures& c) { return c.comment_lines; }); }},
    {"comment_percent", "comment_percent", "com%", "Comment %", "", ColumnKind::WHOLE, 0, false,
     [](const FileRecord& r) { return of(r.comments, [](const CommentFigures& c) { return c.percent; }); }},
    {"nesting", "max_nesting", "nest", "Max nesting", "", ColumnKind::WHOLE, 0, false,
     [](const FileRecord& r) { return of(r.nesting, [](const NestingFigures& n) { return n.max_level; }); }},
    {"constructs", "decision_constructs", "dec", "Decisions", "Decision constructs: if, loop, while, for and case",
     ColumnKind::WHOLE, 0, false,
     [](const FileRecord& r) { return of(r.nesting, [](const NestingFigures& n) { return decision_constructs(n); }); }},
    {"operators", "operator_occurrences", "ops", "Operators", "Operator occurrences", ColumnKind::WHOLE, 0, false,
     [](const FileRecord& r) { return of(r.operators, [](const OperatorFigures& o) { return o.occurrences; }); }},
    {"vocabulary", "vocabulary", "n", "n", "Halstead vocabulary n = n1 + n2", ColumnKind::WHOLE, 0, true,
     [](const FileRecord& r) { return of(r.halstead, [](const HalsteadFigures& h) { return h.values.vocabulary; }); }},
    {"length", "length", "N", "N", "Halstead length N = N1 + N2", ColumnKind::WHOLE, 0, true,
     [](const FileRecord& r) { return of(r.halstead, [](const HalsteadFigures& h) { return h.values.length; }); }},
    {"volume", "volume", "V", "V", "Halstead volume V = N log2 n", ColumnKind::REAL, 1, true,
     [](const FileRecord& r) { return of(r.halstead, [](const HalsteadFigures& h) { return h.values.volume; }); }},
    {"difficulty", "difficulty", "D", "D", "Halstead difficulty D = 1 / L", ColumnKind::REAL, 1, true,
     [](const FileRecord& r) { return of(r.halstead, [](const HalsteadFigures& h) { return h.values.difficulty; }); }},
    {"effort", "effort", "E", "E", "Halstead effort E = V / L", ColumnKind::REAL, 1, true,
     [](const FileRecord& r) { return of(r.halstead, [](const HalsteadFigures& h) { return h.values.effort; }); }},
    {"disparity", "disparity", "disp", "Disparity", "Difference between theoretical and actual length, per line",
     ColumnKind::REAL, 2, true,
     [](const FileRecord& r) { return of(r.halstead, [](const HalsteadFigures& h) { return h.values.disparity; }); }},
}};

namespace {

/// The complexity figure TAKE of UNIT, when it is an executable body.
template <typename Take>
Figure complexity_of(const UnitFigures& unit, Take take) {
  // Only the three complexity columns go through here. A unit without complexity, such as the task
  // type in the CSV test, leaves all three empty, while its other columns are still filled.
  return unit.complexity ? Figure(static_cast<double>(take(*unit.complexity))) : std::nullopt;
}

}  // namespace

// The figure functions here are set for each entry, so a caller may call them without checking for
// null, but must still test the result for being empty. Keys differ by case alone in places: n1
// and n2 count distinct operators and operands, N1 and N2 their occurrences, and n and N are the
// vocabulary and the length.
const std::array<UnitColumn, kUnitColumnCount> kUnitColumns = {{
    {"first_line", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.first_line); }},
    {"last_line", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.last_line); }},
    {"lines", "lines", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.lines.all); }},
    {"code_lines", "code", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.lines.code); }},
    {"comment_lines", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.lines.comment); }},
    {"blank_lines", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.lines.blank); }},
    {"code_and_comment_lines", "", ColumnKind::WHOLE,
     [](const UnitFigures& u) { return Figure(u.lines.code_and_comment); }},
    {"statements", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.statements); }},
    {"declarations", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.declarations); }},
    {"parameters", "par", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.parameters); }},
    {"max_decision_nesting", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.max_decision_nesting); }},
    {"max_loop_nesting", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.max_loop_nesting); }},
    {"statement_complexity", "", ColumnKind::WHOLE,
     [](const UnitFigures& u) { return complexity_of(u, [](const UnitComplexity& c) { return c.statement; }); }},
    {"short_circuit_complexity", "", ColumnKind::WHOLE,
     [](const UnitFigures& u) { return complexity_of(u, [](const UnitComplexity& c) { return c.short_circuit; }); }},
    {"cyclomatic", "cc", ColumnKind::WHOLE,
     [](const UnitFigures& u) { return complexity_of(u, [](const UnitComplexity& c) { return c.cyclomatic; }); }},
    {"n1", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.halstead.distinct_operators); }},
    {"n2", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.halstead.distinct_operands); }},
    {"N1", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.halstead.operator_occurrences); }},
    {"N2", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.halstead.operand_occurrences); }},
    {"n", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.halstead.vocabulary); }},
    {"N", "", ColumnKind::WHOLE, [](const UnitFigures& u) { return Figure(u.halstead.length); }},
    {"V", "", ColumnKind::REAL, [](const UnitFigures& u) { return Figure(u.halstead.volume); }},
    {"D", "", ColumnKind::REAL, [](const UnitFigures& u) { return Figure(u.halstead.difficulty); }},
    {"E", "", ColumnKind::REAL, [](const UnitFigures& u) { return Figure(u.halstead.effort); }},
}};

// The comparison is exact and case-sensitive, so "n" and "N" find different columns. No key in the
// list is empty, so an empty KEY gives null.
const UnitColumn* unit_column_by_key(std::string_view key) {
  // The reference matters: the address returned is that of the array's own element, which lives as
  // long as the program, whereas a copy would be gone on return.
  for (const UnitColumn& c : kUnitColumns)
    if (c.key == key) return &c;
  return nullptr;
}

// Matches the page's key and not the CSV name: "nesting" finds the column whose CSV header is
// "max_nesting", while "max_nesting" itself gives null.
const Column* column_by_key(std::string_view key) {
  for (const Column& c : kColumns)
    if (c.key == key) return &c;
  return nullptr;
}

}  // namespace lodestar::survey
