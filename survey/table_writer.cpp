#include "survey/table_writer.h"

#include <stdexcept>
#include <string_view>

#include "survey/row_text.h"
#include "survey/text_cleaning.h"

namespace lodestar::survey {

namespace {

// The table's columns are those of the column list with a heading: the path, the figures,
// and the outcome last, so that its long texts stand at the end of the line. The path and
// the outcome are left-aligned, the figures right-aligned.
constexpr std::size_t kPathColumn = 0;
constexpr std::size_t kOutcomeColumn = TableWriter::kColumns - 1;

/// The column list's columns in the table's order.
const std::array<const Column*, TableWriter::kColumns>& table_columns() {
  static const std::array<const Column*, TableWriter::kColumns> columns = [] {
    std::array<const Column*, TableWriter::kColumns> in_order{};
    std::size_t k = 0;
    in_order.at(k++) = &column(ColumnId::PATH);
    for (const Column& c : survey::kColumns)
      if (c.kind != ColumnKind::TEXT && !c.heading.empty()) in_order.at(k++) = &c;
    in_order.at(k++) = &column(ColumnId::OUTCOME);
    if (k != in_order.size()) throw std::logic_error("the table's column count is not that of the column list");
    return in_order;
  }();
  return columns;
}

constexpr std::string_view kColumnGap = "  ";
/// Ends a row and its units' cells, with --units (no cell holds a control character).
constexpr char kRowEnd = '\x01';
/// The indent of a unit at library level, and of each level of depth below it.
constexpr std::string_view kUnitIndent = "  ";

/// The unit columns the table shows, in list order.
const std::array<const UnitColumn*, TableWriter::kUnitColumns - 3>& unit_table_columns() {
  static const std::array<const UnitColumn*, TableWriter::kUnitColumns - 3> columns = [] {
    std::array<const UnitColumn*, TableWriter::kUnitColumns - 3> in_order{};
    std::size_t k = 0;
    for (const UnitColumn& c : survey::kUnitColumns)
      if (!c.heading.empty()) in_order.at(k++) = &c;
    if (k != in_order.size()) throw std::logic_error("the table's unit column count is not that of the unit list");
    return in_order;
  }();
  return columns;
}

/// The unit line's headings: the name, the kind, the figures and the gates.
std::string unit_headings() {
  std::string cells;
  cells += kUnitIndent;
  cells += "unit";
  cells += '\0';
  cells += "kind";
  cells += '\0';
  for (const UnitColumn* c : unit_table_columns()) {
    cells += c->heading;
    cells += '\0';
  }
  cells += '\0';
  return cells;
}
/// A figure that the file's reports did not print.
constexpr std::string_view kNoFigure = "-";

void add(std::string& cells, std::string_view cell) {
  cells += cell;
  cells += '\0';
}

void add(std::string& cells, long long value) { add(cells, std::to_string(value)); }

/// Calls VISIT(column, cell) for each cell of CELLS.
template <typename Visit>
void each_cell(std::string_view cells, Visit visit) {
  std::size_t column = 0;
  for (std::size_t start = 0; start < cells.size() && column < TableWriter::kColumns; ++column) {
    const std::size_t end = cells.find('\0', start);
    visit(column, cells.substr(start, end - start));
    start = end + 1;
  }
}

/// The totals' outcome cell: the files by outcome (the rarer outcomes only when there are
/// any) and the gate breaks.
std::string totals_text(const SurveyTotals& totals) {
  std::string text = "files " + std::to_string(totals.files) + ", analysed " + std::to_string(totals.analysed) +
                     ", failures " + std::to_string(totals.failures);
  if (totals.not_compilable != 0)
    text += ", " + std::string(outcome_word(Outcome::NOT_COMPILABLE).text) + " " + std::to_string(totals.not_compilable);
  if (totals.no_compilation_unit != 0)
    text += ", " + std::string(outcome_word(Outcome::NO_COMPILATION_UNIT).text) + " " +
            std::to_string(totals.no_compilation_unit);
  return text + ", gate breaks " + std::to_string(totals.gate_breaks);
}

bool is_halstead(std::size_t column) { return table_columns()[column]->halstead; }

}  // namespace

void TableWriter::begin(const SurveyOptions& options) {
  halstead_columns_ = options.halstead_columns;
  units_ = options.units;
  for (std::size_t k = 0; k < kColumns; ++k) widths_[k] = table_columns()[k]->heading.size();
  if (units_) keep_units(unit_headings());
}

std::string TableWriter::render(const FileRecord& r) const {
  std::string cells;
  add(cells, without_controls(valid_utf8(r.path)));
  for (std::size_t k = kPathColumn + 1; k < kOutcomeColumn; ++k) {
    const Column& c = *table_columns()[k];
    const std::optional<double> figure = c.figure(r);
    if (!figure) add(cells, kNoFigure);
    else if (c.kind == ColumnKind::WHOLE) add(cells, static_cast<long long>(*figure));
    else add(cells, report_real_text(static_cast<float>(*figure)));
  }
  add(cells, outcome_cell(r));
  if (!units_) return cells;
  if (r.units) {
    for (const UnitRecord& unit : *r.units) {
      const UnitFigures& u = unit.figures;
      std::string name;
      for (std::int64_t level = 0; level <= u.depth; ++level) name += kUnitIndent;
      add(cells, name + table_text(u.name));
      add(cells, unit_kind_entry(u.kind).label);
      for (const UnitColumn* c : unit_table_columns()) {
        const std::optional<double> figure = c->figure(u);
        if (figure) add(cells, static_cast<long long>(*figure));
        else add(cells, kNoFigure);
      }
      add(cells, gates_text(unit.gate_breaks));
    }
  }
  cells += kRowEnd;
  return cells;
}

void TableWriter::keep(const std::string& cells) {
  each_cell(cells, [this](std::size_t column, std::string_view cell) {
    widths_[column] = std::max(widths_[column], text_width(cell));
  });
}

void TableWriter::keep_units(std::string_view cells) {
  std::size_t column = 0;
  for (std::size_t start = 0; start < cells.size(); column = (column + 1) % kUnitColumns) {
    const std::size_t end = cells.find('\0', start);
    if (column + 1 < kUnitColumns)  // the gates, last, do not widen their column
      unit_widths_[column] = std::max(unit_widths_[column], text_width(cells.substr(start, end - start)));
    start = end + 1;
  }
}

namespace {

/// The start of the units' cells in CELLS, a row's cells: after its kColumns cells.
std::size_t units_start(std::string_view cells) {
  std::size_t end = 0;
  for (std::size_t k = 0; k < TableWriter::kColumns; ++k) end = cells.find('\0', end) + 1;
  return end;
}

}  // namespace

void TableWriter::file(const FileRecord& record) {
  keep(record.rendered);
  if (units_) {
    const std::string_view cells = record.rendered;
    const std::size_t start = units_start(cells);
    keep_units(cells.substr(start, cells.size() - 1 - start));
  }
  rows_ += record.rendered;
}

void TableWriter::write_units(std::string_view cells) {
  std::string line;
  std::size_t column = 0;
  for (std::size_t start = 0; start < cells.size(); column = (column + 1) % kUnitColumns) {
    const std::size_t end = cells.find('\0', start);
    const std::string_view cell = cells.substr(start, end - start);
    start = end + 1;
    if (column + 1 == kUnitColumns) {  // the gates broken, if any, end the line
      if (!cell.empty()) {
        line += kColumnGap;
        line += cell;
      }
      out_ << line << '\n';
      line.clear();
      continue;
    }
    if (column != 0) line += kColumnGap;
    const std::size_t width = text_width(cell);
    const std::string padding(unit_widths_[column] > width ? unit_widths_[column] - width : 0, ' ');
    const bool left_aligned = column < 2;
    if (!left_aligned) line += padding;
    line += cell;
    if (left_aligned) line += padding;
  }
}

void TableWriter::write_unit_totals(const UnitTotals& totals) {
  std::string kinds;
  for (std::size_t k = 0; k < kUnitKinds.size(); ++k) {
    if (totals.by_kind[k] == 0) continue;
    kinds += kinds.empty() ? ": " : ", ";
    kinds += std::string(kUnitKinds[k].label) + " " + std::to_string(totals.by_kind[k]);
  }
  out_ << "units " << totals.count << kinds << "; unit gate breaks " << totals.gate_breaks << '\n';
  out_ << "cyclomatic complexity of " << totals.executable << " executable bodies";
  if (const std::optional<double> average = totals.average_cyclomatic())
    out_ << ": average " << report_real_text(static_cast<float>(*average)) << ", maximum " << *totals.max_cyclomatic();
  out_ << '\n';
  if (totals.most_complex.empty()) return;
  out_ << "most complex units:\n";
  std::size_t figure_width = 0, path_width = 0, name_width = 0;
  for (const ComplexUnit& c : totals.most_complex) {
    figure_width = std::max(figure_width, std::to_string(c.cyclomatic).size());
    path_width = std::max(path_width, text_width(table_text(c.path)));
    name_width = std::max(name_width, text_width(table_text(c.name)));
  }
  for (const ComplexUnit& c : totals.most_complex) {
    const std::string figure = std::to_string(c.cyclomatic), path = table_text(c.path), name = table_text(c.name);
    out_ << kUnitIndent << std::string(figure_width - figure.size(), ' ') << figure << kColumnGap << path
         << std::string(path_width - text_width(path), ' ') << kColumnGap << name
         << std::string(name_width - text_width(name), ' ') << kColumnGap << unit_kind_entry(c.kind).label << '\n';
  }
}


void TableWriter::write_row(const std::string& cells) {
  std::string line;
  each_cell(cells, [&](std::size_t column, std::string_view cell) {
    if (is_halstead(column) && !halstead_columns_) return;
    if (column != kPathColumn) line += kColumnGap;
    const std::size_t width = text_width(cell);
    const std::string padding(widths_[column] > width ? widths_[column] - width : 0, ' ');
    const bool left_aligned = column == kPathColumn || column == kOutcomeColumn;
    if (!left_aligned) line += padding;
    line += cell;
    if (left_aligned && column != kOutcomeColumn) line += padding;
  });
  out_ << line << '\n';
}

void TableWriter::end(const SurveyTotals& totals) {
  std::string totals_cells;
  add(totals_cells, "total");
  const std::optional<double> percent = totals.comment_percent();
  for (std::size_t k = kPathColumn + 1; k < kOutcomeColumn; ++k) {
    // The totals of the figures that add up; the others are left blank.
    switch (static_cast<ColumnId>(table_columns()[k] - survey::kColumns.data())) {
      case ColumnId::LINES: add(totals_cells, totals.lines); break;
      case ColumnId::COMMENT_LINES: add(totals_cells, totals.comment_lines); break;
      case ColumnId::COMMENT_PERCENT:
        add(totals_cells, percent ? report_real_text(static_cast<float>(*percent)) : std::string(kNoFigure));
        break;
      case ColumnId::OPERATORS: add(totals_cells, totals.operator_occurrences); break;
      default: add(totals_cells, ""); break;
    }
  }
  add(totals_cells, totals_text(totals));
  // The totals' outcome cell, the last of the table, may run past the outcome column; it
  // does not widen it.
  keep(totals_cells.substr(0, totals_cells.rfind('\0', totals_cells.size() - 2) + 1));

  std::string headings, rule;
  for (std::size_t k = 0; k < kColumns; ++k) {
    add(headings, table_columns()[k]->heading);
    add(rule, std::string(widths_[k], '-'));
  }
  write_row(headings);
  if (units_) write_units(unit_headings());
  write_row(rule);
  std::string_view rows = rows_;
  if (units_) {
    for (std::size_t start = 0; start < rows.size();) {
      const std::size_t end = rows.find(kRowEnd, start);
      const std::string_view row = rows.substr(start, end - start);
      const std::size_t units = units_start(row);
      write_row(std::string(row.substr(0, units)));
      write_units(row.substr(units));
      start = end + 1;
    }
  }
  for (std::size_t start = 0; start < rows.size() && !units_;) {
    // A row is kColumns cells; find the end of its last one.
    std::size_t end = start;
    for (std::size_t k = 0; k < kColumns; ++k) end = rows.find('\0', end) + 1;
    write_row(std::string(rows.substr(start, end - start)));
    start = end;
  }
  write_row(rule);
  write_row(totals_cells);
  if (units_ && totals.units) write_unit_totals(*totals.units);
}

}  // namespace lodestar::survey
