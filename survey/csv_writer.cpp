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

void CsvWriter::begin(const SurveyOptions&) {
  std::string line;
  for (const Column& column : kColumns) add(line, column.csv);
  for (const OperatorWord& word : kOperators) add(line, word.key);
  for (const ConstructWord& word : kConstructs) add(line, word.column);
  out_ << line << kLineEnd;
}

std::string CsvWriter::render(const FileRecord& r) const {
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
