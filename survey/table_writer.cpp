#include "survey/table_writer.h"

#include <string_view>

#include "survey/row_text.h"
#include "survey/text_cleaning.h"

namespace lodestar::survey {

namespace {

/// Column headings, in column order; the path and the outcome are left-aligned, the figures
/// right-aligned.
constexpr std::array<std::string_view, TableWriter::kColumns> kHeadings = {
    "path", "lines", "comm", "com%", "nest", "dec", "ops", "n", "N", "V", "D", "E", "disp", "outcome",
};
constexpr std::size_t kPathColumn = 0;
constexpr std::size_t kOutcomeColumn = TableWriter::kColumns - 1;
/// The Halstead columns: n .. disp.
constexpr std::size_t kFirstHalsteadColumn = 7;
constexpr std::size_t kLastHalsteadColumn = 12;

constexpr std::string_view kColumnGap = "  ";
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

bool is_halstead(std::size_t column) { return column >= kFirstHalsteadColumn && column <= kLastHalsteadColumn; }

}  // namespace

void TableWriter::begin(const SurveyOptions& options) {
  halstead_columns_ = options.halstead_columns;
  for (std::size_t k = 0; k < kColumns; ++k) widths_[k] = kHeadings[k].size();
}

std::string TableWriter::render(const FileRecord& r) const {
  std::string cells;
  add(cells, without_controls(valid_utf8(r.path)));
  const RowFigures figures = row_figures(r);
  for (const std::optional<int>& figure : figures.whole) add(cells, figure ? std::to_string(*figure) : std::string(kNoFigure));
  for (const std::optional<float>& figure : figures.reals)
    add(cells, figure ? report_real_text(*figure) : std::string(kNoFigure));
  const std::string gates = gates_text(r);
  add(cells, gates.empty() ? r.message : r.message + "; " + gates);
  return cells;
}

void TableWriter::keep(const std::string& cells) {
  each_cell(cells, [this](std::size_t column, std::string_view cell) {
    widths_[column] = std::max(widths_[column], text_width(cell));
  });
}

void TableWriter::file(const FileRecord& record) {
  keep(record.rendered);
  rows_ += record.rendered;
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
  add(totals_cells, totals.lines);
  add(totals_cells, totals.comment_lines);
  const std::optional<double> percent = totals.comment_percent();
  add(totals_cells, percent ? report_real_text(static_cast<float>(*percent)) : std::string(kNoFigure));
  add(totals_cells, "");
  add(totals_cells, "");
  add(totals_cells, totals.operator_occurrences);
  for (std::size_t k = kFirstHalsteadColumn; k <= kLastHalsteadColumn; ++k) add(totals_cells, "");
  add(totals_cells, "files " + std::to_string(totals.files) + ", analysed " + std::to_string(totals.analysed) +
                        ", failures " + std::to_string(totals.failures) + ", gate breaks " +
                        std::to_string(totals.gate_breaks));
  // The totals' outcome cell, the last of the table, may run past the outcome column; it
  // does not widen it.
  keep(totals_cells.substr(0, totals_cells.rfind('\0', totals_cells.size() - 2) + 1));

  std::string headings, rule;
  for (std::size_t k = 0; k < kColumns; ++k) {
    add(headings, kHeadings[k]);
    add(rule, std::string(widths_[k], '-'));
  }
  write_row(headings);
  write_row(rule);
  std::string_view rows = rows_;
  for (std::size_t start = 0; start < rows.size();) {
    // A row is kColumns cells; find the end of its last one.
    std::size_t end = start;
    for (std::size_t k = 0; k < kColumns; ++k) end = rows.find('\0', end) + 1;
    write_row(std::string(rows.substr(start, end - start)));
    start = end;
  }
  write_row(rule);
  write_row(totals_cells);
}

}  // namespace lodestar::survey
