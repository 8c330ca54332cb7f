#include "survey/csv_writer.h"

#include "survey/row_text.h"
#include "survey/text_cleaning.h"

namespace lodestar::survey {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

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

std::string unit_lines(const FileRecord& r) {
  std::string lines;
  if (!r.units) return lines;
  const std::string path = csv_field(valid_utf8(r.path));
  for (const UnitRecord& unit : *r.units) {
    const UnitFigures& u = unit.figures;
    std::string line = path;
    add(line, valid_utf8(u.name));
    add(line, unit_kind_entry(u.kind).key);
    for (const UnitColumn& column : kUnitColumns) {
      const std::optional<double> figure = column.figure(u);
      if (!figure) add(line, std::string_view());
      else if (column.kind == ColumnKind::WHOLE) add(line, std::to_string(static_cast<long long>(*figure)));
      else add(line, double_text(*figure));
    }
    add(line, gates_text(unit.gate_breaks));
    lines += line;
    lines += kLineEnd;
  }
  return lines;
}

void CsvWriter::begin(const SurveyOptions& options) {
  units_ = options.units;
  std::string line;
  if (units_) {
    for (std::string_view key : {"path", "unit", "kind"}) add(line, key);
    for (const UnitColumn& column : kUnitColumns) add(line, column.key);
    add(line, "gates");
    out_ << line << kLineEnd;
    return;
  }
  for (const Column& column : kColumns) add(line, column.csv);
  for (const OperatorWord& word : kOperators) add(line, word.key);
  for (const ConstructWord& word : kConstructs) add(line, word.column);
  out_ << line << kLineEnd;
}

std::string CsvWriter::render(const FileRecord& r) const {
  if (units_) return unit_lines(r);
  std::string line = csv_field(valid_utf8(r.path));
  add(line, outcome_word(r.outcome).key);
  add(line, r.message);
  add(line, gates_text(r));
  for (const Column& column : kColumns) {
    if (column.kind == ColumnKind::TEXT) continue;  // the four above
    const std::optional<double> figure = column.figure(r);
    if (!figure) add(line, std::string_view());
    else if (column.kind == ColumnKind::WHOLE) add(line, static_cast<int>(*figure));
    else add(line, float_text(static_cast<float>(*figure)));
  }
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
