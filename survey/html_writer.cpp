#include "survey/html_writer.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/operator_report.h"
#include "analyzer/metrics/unit_figures.h"
#include "analyzer/scanner/reserved_words.h"
#include "survey/json_document.h"
#include "survey/row_text.h"
#include "survey/columns.h"
#include "survey/csv_writer.h"
#include "survey/table_writer.h"
#include "survey/text_cleaning.h"
#include "survey_page.h"  // made at build time from survey/page/

namespace lodestar::survey {

namespace {

using nlohmann::json;

constexpr DisparityBand kBands[] = {DisparityBand::VERY_LARGE_POSITIVE, DisparityBand::SMALL_POSITIVE,
                                    DisparityBand::SMALL_NEGATIVE, DisparityBand::LARGE_NEGATIVE};

/// How a column's figures are written: as text, as whole numbers, or with one decimal.
/// The detail view's Halstead figures: the document's key and the label shown.
constexpr std::pair<std::string_view, std::string_view> kHalsteadLabels[] = {
    {"n1", "n1 distinct operators"},
    {"n2", "n2 distinct operands"},
    {"N1", "N1 operator occurrences"},
    {"N2", "N2 operand occurrences"},
    {"n", "Vocabulary n = n1 + n2"},
    {"theoretical_length", "Theoretical length"},
    {"N", "Actual length N = N1 + N2"},
    {"V", "Volume V = N log2 n"},
    {"L", "Level L = (2/n1)(n2/N2)"},
    {"D", "Difficulty D = 1/L"},
    {"E", "Effort E = V/L"},
    {"difference", "Difference, theoretical - actual"},
    {"disparity", "Disparity, difference / lines"},
};

constexpr std::string_view format_name(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::TEXT:
      return "text";
    case ColumnKind::WHOLE:
      return "whole";
    case ColumnKind::REAL:
      return "real";
  }
  return "text";
}

/// The page's columns: those of the one list with a page label, each with the document's
/// place of its figure and the number of its cell in the table format's row after the path
/// (the figures in list order, then the outcome; -1 for the path, which has no cell).
json columns_json() {
  int figures = 0;
  for (const Column& column : kColumns)
    if (!column.label.empty() && column.kind != ColumnKind::TEXT) ++figures;
  json columns = json::array();
  int cell = 0;
  for (const Column& column : kColumns) {
    if (column.label.empty()) continue;
    json field = column.field.empty() ? json(nullptr)
                 : column.section.empty() ? json::array({column.field})
                                          : json::array({column.section, column.field});
    const int number = column.kind != ColumnKind::TEXT ? cell++ : column.key == "outcome" ? figures : -1;
    columns.push_back({{"key", column.key},
                       {"label", column.label},
                       {"title", column.title},
                       {"field", field},
                       {"cell", number},
                       {"format", format_name(column.kind)}});
  }
  return columns;
}

/// The table format's cells of a row after the path, split at their NULs.
json table_cells(const std::string& cells) {
  json list = json::array();
  std::size_t start = cells.find('\0');
  while (start != std::string::npos && start + 1 < cells.size()) {
    const std::size_t end = cells.find('\0', start + 1);
    list.push_back(valid_utf8(cells.substr(start + 1, end - start - 1)));
    start = end;
  }
  return list;
}

}  // namespace

json page_texts() {
  json texts = {{"disparity", json::object()}, {"operators", json::array()}, {"constructs", json::array()}};
  for (const DisparityBand band : kBands) {
    json lines = json::array();
    for (const std::string_view line : disparity_text(band)) lines.push_back(line);
    texts["disparity"][std::string(disparity_band_key(band))] = lines;
  }
  for (std::size_t k = 0; k < kConstructKinds; ++k) {
    const auto kind = static_cast<ConstructKind>(k);
    texts["constructs"].push_back({construct_key(kind), construct_label(kind)});
  }
  for (int code = kFirstOperator; code <= kLastOperator; ++code)
    texts["operators"].push_back({symbol_entry(code), operator_label(code)});
  texts["unit_kinds"] = json::array();
  for (const UnitKindEntry& entry : kUnitKinds) texts["unit_kinds"].push_back({entry.key, entry.label});
  texts["columns"] = columns_json();
  texts["halstead"] = json::array();
  for (const auto& [key, label] : kHalsteadLabels) texts["halstead"].push_back({key, label});
  std::ostringstream csv_header;
  CsvWriter(csv_header).begin(SurveyOptions{});
  texts["csv_header"] = csv_header.str();
  return texts;
}

std::string generation_time(const char* source_date_epoch, std::time_t now) {
  std::time_t when = now;
  if (source_date_epoch != nullptr) {
    long long seconds = 0;
    const char* end = source_date_epoch + std::strlen(source_date_epoch);
    const auto [last, error] = std::from_chars(source_date_epoch, end, seconds);
    if (error == std::errc() && last == end && end != source_date_epoch) when = static_cast<std::time_t>(seconds);
  }
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return std::string(text, length);
}

void HtmlWriter::write_safe(std::string_view text) {
  buffer_.clear();
  append_script_safe(text, buffer_);
  out_ << buffer_;
}

void HtmlWriter::begin(const SurveyOptions& options) {
  const json info = {{"generated", generation_time(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr))},
                     {"texts", page_texts()}};
  out_ << kSurveyPageParts[0];
  write_safe(json_text(info));
  out_ << kSurveyPageParts[1];
  write_safe(json_text(header_json(options)));
  out_ << kSurveyPageParts[2] << '[';
}

std::string HtmlWriter::render(const FileRecord& record) const {
  // The file's object is made and packed here, on the worker, with numbers of its own for
  // its strings and shapes: file() only gives them the page's numbers. The name
  // inventory, most of a file's data, is a part of its own, kept apart for the page to read
  // when a file's detail opens. Then comes the row's texts as one JSON string, made safe
  // to stand in the script block.
  std::string rendered;
  PackedSink sink("names");
  write_file(sink, record);
  sink.take(rendered);
  append_script_safe(json_text(json(json_text(row_texts(record)))), rendered);
  return rendered;
}

void HtmlWriter::file(const FileRecord& record) {
  const std::string made_here = record.rendered.empty() ? render(record) : std::string();
  std::string_view rendered = record.rendered.empty() ? made_here : record.rendered;
  if (!first_) {
    out_ << ",\n";
    names_ += ",\n";
  }
  rows_ += first_ ? "\n" : ",\n";
  packer_.place(rendered, names_);
  // Packed values hold only numbers, brackets and commas: nothing to make safe.
  packed_.clear();
  packer_.place(rendered, packed_);
  out_ << packed_;
  first_ = false;
  // A row's texts (made safe already) as one string on a line of its own, which the page
  // leaves as text until it shows the row.
  rows_ += rendered;
}

void HtmlWriter::end(const SurveyTotals& totals) {
  out_ << ']' << kSurveyPageParts[3];
  std::string tables = "{\"strings\":" + packer_.strings_text() + ",\"shapes\":" + json_text(packer_.shapes()) +
                       ",\"totals\":" + json_text(totals_json(totals)) + ",\"rows\":[";
  write_safe(tables);
  out_ << rows_;
  // Packed values hold only numbers, brackets and commas: nothing to make safe.
  out_ << (rows_.empty() ? "]}" : "\n]}") << kSurveyPageParts[4] << "[\n" << names_ << "\n]" << kSurveyPageParts[5];
}

nlohmann::json row_texts(const FileRecord& record) {
  std::ostringstream unused;
  json gates = json::array();
  for (const GateBreak& gate : record.gate_breaks) gates.push_back(gate_text(gate));
  return json::array({table_cells(TableWriter(unused).cells(record)), gates, CsvWriter(unused).render(record),
                      table_text(record.path)});
}

}  // namespace lodestar::survey
