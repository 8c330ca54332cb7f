#include "survey/csv_writer.h"

#include <array>

#include "survey/row_text.h"
#include "survey/text_cleaning.h"

namespace lodestar::survey {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// The columns before the operator counts.
constexpr std::array<std::string_view, 16> kFigureColumns = {
    "path",        "outcome",   "message",    "gates",  "lines",  "comment_lines",
    "comment_percent", "max_nesting", "decision_constructs", "operator_occurrences",
    "vocabulary",  "length",    "volume",     "difficulty", "effort", "disparity",
};

/// One column per operator, in element code order ("and" .. ":=").
constexpr std::array<std::string_view, kOperatorCount> kOperatorColumns = {
    "and",      "or",        "not",      "xor",       "mod",   "rem",        "abs",
    "multiply", "divide",    "exponent", "add",       "subtract", "catenate", "equal",
    "not_equal", "less",     "less_equal", "greater", "greater_equal", "assign",
};

/// One column per decision construct, in construct order.
constexpr std::array<std::string_view, kConstructKinds> kConstructColumns = {
    "if_construct", "loop_construct", "while_construct", "for_construct", "case_construct",
};

/// Appends FIELD and the comma before it (none before the first field).
void add(std::string& line, std::string_view field) {
  if (!line.empty()) line += ',';
  line += csv_field(field);
}

void add(std::string& line, int value) { add(line, std::to_string(value)); }

}  // namespace

std::string csv_field(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void CsvWriter::begin(const SurveyOptions&) {
  std::string line;
  for (std::string_view column : kFigureColumns) add(line, column);
  for (std::string_view column : kOperatorColumns) add(line, column);
  for (std::string_view column : kConstructColumns) add(line, column);
  out_ << line << kLineEnd;
}

std::string CsvWriter::render(const FileRecord& r) const {
  std::string line = csv_field(valid_utf8(r.path));
  add(line, r.ok() ? "ok" : "failure");
  add(line, r.message);
  add(line, gates_text(r));
  const RowFigures figures = row_figures(r);
  for (const std::optional<int>& figure : figures.whole) add(line, figure ? std::to_string(*figure) : std::string());
  for (const std::optional<float>& figure : figures.reals) add(line, figure ? float_text(*figure) : std::string());
  if (r.operators) {
    for (int count : r.operators->counts) add(line, count);
    for (int count : r.operators->constructs) add(line, count);
  } else {
    line.append(kOperatorCount + kConstructKinds, ',');  // counts that were not printed
  }
  line += kLineEnd;
  return line;
}

void CsvWriter::file(const FileRecord& record) { out_ << record.rendered; }

void CsvWriter::end(const SurveyTotals&) {}

}  // namespace lodestar::survey
