/*
 * Turns survey records into CSV text. begin() writes the header and remembers whether rows stand
 * for files or units; render() depends on that choice, so begin() has to come first. render() only
 * builds a string, and file() later writes the text stored in the record. Header and rows walk the
 * same column tables, and a missing figure still gets its comma, which keeps every field under its
 * heading.
 */
#include "survey/csv_writer.h"

#include <charconv>

#include "survey/row_text.h"
#include "survey/text_cleaning.h"

namespace lodestar::survey {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSpecial = ",\"\r\n";

/// Appends FIELD to LINE as one CSV field.
void append_field(std::string& line, std::string_view field) {
  // An empty field holds no special character, so it is written as nothing at all, not as a pair
  // of quotes.
  if (field.find_first_of(kSpecial) == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    // A quote inside the field is written twice, so say "hi" becomes "say ""hi""" with the outer
    // quotes.
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

/// Appends BYTES, made valid UTF-8, to LINE as one CSV field. Cleaning changes no comma,
/// quote or line end, so whether to quote is seen in the bytes themselves.
void append_text_field(std::string& line, std::string_view bytes) {
  if (bytes.find_first_of(kSpecial) == std::string_view::npos) append_valid_utf8(line, bytes);
  else append_field(line, valid_utf8(bytes));
}

/// Appends a comma and FIELD.
void add(std::string& line, std::string_view field) {
  line += ',';
  append_field(line, field);
}

/// Appends a comma and VALUE.
template <typename Number>
void add_number(std::string& line, Number value) {
  // Large enough for any value passed here: a long long needs at most 20 characters and a double
  // in its shortest form 24. That is why the error code of to_chars is not looked at.
  char text[32];
  const std::to_chars_result printed = std::to_chars(text, text + sizeof text, value);
  line += ',';
  line.append(text, printed.ptr);
}

}  // namespace

std::string csv_field(std::string_view field) {
  std::string text;
  append_field(text, field);
  return text;
}

std::string unit_lines(const FileRecord& r) {
  std::string lines;
  if (!r.units) return lines;
  // The path is the same for all units of the file, so it is cleaned and quoted once and then
  // copied into each line.
  std::string path;
  append_text_field(path, r.path);
  for (const UnitRecord& unit : *r.units) {
    const UnitFigures& u = unit.figures;
    lines += path;
    lines += ',';
    append_text_field(lines, u.name);
    add(lines, unit_kind_entry(u.kind).key);
    for (const UnitColumn& column : kUnitColumns) {
      const std::optional<double> figure = column.figure(u);
      if (!figure) lines += ',';
      else if (column.kind == ColumnKind::WHOLE) add_number(lines, static_cast<long long>(*figure));
      else add_number(lines, *figure);
    }
    if (unit.gate_breaks.empty()) lines += ',';
    else add(lines, gates_text(unit.gate_breaks));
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
  } else {
    for (const Column& column : kColumns) add(line, column.csv);
    for (const OperatorWord& word : kOperators) add(line, word.key);
    for (const ConstructWord& word : kConstructs) add(line, word.column);
  }
  // Each add() puts its comma first, so the joined text starts with one too many.
  out_ << std::string_view(line).substr(1) << kLineEnd;  // no comma before the first field
}

std::string CsvWriter::render(const FileRecord& r) const {
  if (units_) return unit_lines(r);
  std::string line;
  append_text_field(line, r.path);
  add(line, outcome_word(r.outcome).key);
  add(line, r.message);
  add(line, gates_text(r));
  for (const Column& column : kColumns) {
    if (column.kind == ColumnKind::TEXT) continue;  // the four above
    const std::optional<double> figure = column.figure(r);
    // The cast to float picks the shortest digits that read back as the same 32-bit real; printed
    // as a double, 0.1f would come out as 0.10000000149011612.
    if (!figure) line += ',';
    else if (column.kind == ColumnKind::WHOLE) add_number(line, static_cast<int>(*figure));
    else add_number(line, static_cast<float>(*figure));
  }
  if (r.operators) {
    for (int count : r.operators->counts) add_number(line, count);
    for (int count : r.operators->constructs) add_number(line, count);
  } else {
    // With 20 operators and 5 constructs this adds 25 empty fields, as many as the two loops above
    // would have filled.
    line.append(kOperatorCount + kConstructKinds, ',');  // counts that were not printed
  }
  line += kLineEnd;
  return line;
}

void CsvWriter::file(const FileRecord& record) { out_ << record.rendered; }

void CsvWriter::end(const SurveyTotals&) {}

}  // namespace lodestar::survey
