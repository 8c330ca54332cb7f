#include "survey/table_writer.h"

#include <cstring>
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

/// A cell and the columns it takes.
struct Cell {
  std::string_view text;
  std::size_t width;
};

/// The cell of CELLS at START, up to its NUL (or the end); START moves past the NUL.
Cell next_cell(std::string_view cells, std::size_t& start) {
  const std::size_t end = std::min(cells.find('\0', start), cells.size());
  const std::string_view text = cells.substr(start, end - start);
  start = end + 1;
  return {text, text_width(text)};
}

/// Calls VISIT(column, cell) for each cell of CELLS.
template <typename Visit>
void each_cell(std::string_view cells, Visit visit) {
  for (std::size_t column = 0, start = 0; start < cells.size() && column < TableWriter::kColumns; ++column)
    visit(column, next_cell(cells, start));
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

/// Widens WIDEST to the row's kColumns cells in CELLS from AT; returns where they end.
std::size_t widen_to_row(std::string_view cells, std::size_t at, TableWriter::Widths& widest) {
  for (std::size_t column = 0; at < cells.size() && column < TableWriter::kColumns; ++column)
    widest[column] = std::max(widest[column], static_cast<std::uint32_t>(next_cell(cells, at).width));
  return at;
}

/// Widens WIDEST to the units' cells in CELLS from AT up to the row end (or the end of
/// CELLS), in columns of their own; the gates, last on a unit's line, do not widen theirs.
void widen_to_units(std::string_view cells, std::size_t at, TableWriter::Widths& widest) {
  for (std::size_t column = 0; at < cells.size() && cells[at] != kRowEnd; column = (column + 1) % TableWriter::kUnitColumns) {
    const std::size_t width = next_cell(cells, at).width;
    if (column + 1 < TableWriter::kUnitColumns) {
      std::uint32_t& widest_unit = widest[TableWriter::kColumns + column];
      widest_unit = std::max(widest_unit, static_cast<std::uint32_t>(width));
    }
  }
}

}  // namespace

void TableWriter::begin(const SurveyOptions& options) {
  halstead_columns_ = options.halstead_columns;
  units_ = options.units;
  for (std::size_t k = 0; k < kColumns; ++k) widths_[k] = table_columns()[k]->heading.size();
  if (units_) {
    Widths widest{};
    widen_to_units(unit_headings(), 0, widest);
    keep(widest);
  }
}

std::string TableWriter::render(const FileRecord& r) const {
  const std::string row = cells(r);
  Widths widest{};
  const std::size_t units = widen_to_row(row, 0, widest);
  if (units_) widen_to_units(row, units, widest);
  std::string rendered(sizeof widest, '\0');
  std::memcpy(rendered.data(), widest.data(), sizeof widest);
  return rendered += row;
}

std::string TableWriter::cells(const FileRecord& r) const {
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

void TableWriter::keep(const Widths& widest) {
  for (std::size_t k = 0; k < kColumns; ++k) widths_[k] = std::max<std::size_t>(widths_[k], widest[k]);
  for (std::size_t k = 0; k + 1 < kUnitColumns; ++k)
    unit_widths_[k] = std::max<std::size_t>(unit_widths_[k], widest[kColumns + k]);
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
  Widths widest{};
  const std::string_view rendered = record.rendered;
  if (rendered.size() < sizeof widest) throw std::logic_error("a table row was not rendered");
  std::memcpy(widest.data(), rendered.data(), sizeof widest);
  keep(widest);
  rows_ += rendered.substr(sizeof widest);
}

void TableWriter::flush_text(bool all) {
  // The lines go out in blocks, not one by one.
  if (!all && text_.size() < 65536) return;
  out_ << text_;
  text_.clear();
}

void TableWriter::write_units(std::string_view cells) {
  std::size_t column = 0;
  for (std::size_t start = 0; start < cells.size(); column = (column + 1) % kUnitColumns) {
    const Cell cell = next_cell(cells, start);
    if (column + 1 == kUnitColumns) {  // the gates broken, if any, end the line
      if (!cell.text.empty()) {
        text_ += kColumnGap;
        text_ += cell.text;
      }
      text_ += '\n';
      flush_text(false);
      continue;
    }
    if (column != 0) text_ += kColumnGap;
    const std::size_t padding = unit_widths_[column] > cell.width ? unit_widths_[column] - cell.width : 0;
    const bool left_aligned = column < 2;
    if (!left_aligned) text_.append(padding, ' ');
    text_ += cell.text;
    if (left_aligned) text_.append(padding, ' ');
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


void TableWriter::write_row(std::string_view cells) {
  each_cell(cells, [&](std::size_t column, const Cell& cell) {
    if (is_halstead(column) && !halstead_columns_) return;
    if (column != kPathColumn) text_ += kColumnGap;
    const std::size_t padding = widths_[column] > cell.width ? widths_[column] - cell.width : 0;
    const bool left_aligned = column == kPathColumn || column == kOutcomeColumn;
    if (!left_aligned) text_.append(padding, ' ');
    text_ += cell.text;
    if (left_aligned && column != kOutcomeColumn) text_.append(padding, ' ');
  });
  text_ += '\n';
  flush_text(false);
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
  Widths widest{};
  widen_to_row(std::string_view(totals_cells).substr(0, totals_cells.rfind('\0', totals_cells.size() - 2) + 1), 0, widest);
  keep(widest);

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
      write_row(row.substr(0, units));
      write_units(row.substr(units));
      start = end + 1;
    }
  }
  for (std::size_t start = 0; start < rows.size() && !units_;) {
    // A row is kColumns cells; find the end of its last one.
    std::size_t end = start;
    for (std::size_t k = 0; k < kColumns; ++k) end = rows.find('\0', end) + 1;
    write_row(rows.substr(start, end - start));
    start = end;
  }
  write_row(rule);
  write_row(totals_cells);
  flush_text(true);
  if (units_ && totals.units) write_unit_totals(*totals.units);
}

}  // namespace lodestar::survey
