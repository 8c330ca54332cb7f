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
enum class CellFormat { TEXT, WHOLE, REAL };

/// One column of the page's files table: its name in the address, its heading and the
/// heading's longer title, the document's section and key of its figure (empty when the
/// figure is the table format's own, as the decision constructs are), the number of its
/// cell in the table format's row (after the path), and how the figure is written.
struct PageColumn {
  std::string_view key;
  std::string_view label;
  std::string_view title;
  std::string_view section;
  std::string_view field;
  int cell;
  CellFormat format;
};

/// The table format's cells after the path: lines .. disparity, then the outcome.
constexpr int kOutcomeCell = 12;

/// The page's columns, in the order it shows them.
constexpr PageColumn kPageColumns[] = {
    {"path", "Path", "", "", "path", -1, CellFormat::TEXT},
    {"outcome", "Outcome", "The message, then the gates broken", "", "", kOutcomeCell, CellFormat::TEXT},
    {"lines", "Lines", "", "comments", "lines", 0, CellFormat::WHOLE},
    {"comment_lines", "Comment lines", "", "comments", "comment_lines", 1, CellFormat::WHOLE},
    {"comment_percent", "Comment %", "", "comments", "percent", 2, CellFormat::WHOLE},
    {"nesting", "Max nesting", "", "nesting", "max_level", 3, CellFormat::WHOLE},
    {"constructs", "Decisions", "Decision constructs: if, loop, while, for and case", "", "", 4, CellFormat::WHOLE},
    {"operators", "Operators", "Operator occurrences", "operators", "occurrences", 5, CellFormat::WHOLE},
    {"vocabulary", "n", "Halstead vocabulary n = n1 + n2", "halstead", "n", 6, CellFormat::WHOLE},
    {"length", "N", "Halstead length N = N1 + N2", "halstead", "N", 7, CellFormat::WHOLE},
    {"volume", "V", "Halstead volume V = N log2 n", "halstead", "V", 8, CellFormat::REAL},
    {"difficulty", "D", "Halstead difficulty D = 1 / L", "halstead", "D", 9, CellFormat::REAL},
    {"effort", "E", "Halstead effort E = V / L", "halstead", "E", 10, CellFormat::REAL},
    {"disparity", "Disparity", "Difference between theoretical and actual length, per line", "halstead", "disparity", 11,
     CellFormat::REAL},
};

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

constexpr std::string_view format_name(CellFormat format) {
  switch (format) {
    case CellFormat::TEXT:
      return "text";
    case CellFormat::WHOLE:
      return "whole";
    case CellFormat::REAL:
      return "real";
  }
  return "text";
}

json columns_json() {
  json columns = json::array();
  for (const PageColumn& column : kPageColumns) {
    json field = column.field.empty() ? json(nullptr) : json::array({column.section, column.field});
    if (!column.field.empty() && column.section.empty()) field = json::array({column.field});
    columns.push_back({{"key", column.key},
                       {"label", column.label},
                       {"title", column.title},
                       {"field", field},
                       {"cell", column.cell},
                       {"format", format_name(column.format)}});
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

void HtmlWriter::write_safe(const std::string& text) {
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

std::string HtmlWriter::render(const FileRecord& record) const { return json_text(row_texts(record)); }

void HtmlWriter::file(const FileRecord& record) {
  json document = file_json(record);
  std::string packed;
  if (!first_) {
    out_ << ",\n";
    rows_ += ',';
    names_ += ',';
  }
  // The name inventory, most of a file's data, is kept apart for the page to read when a
  // file's detail opens.
  const auto names = document.find("names");
  if (names != document.end() && names->is_structured()) packer_.pack(*names, names_);
  else names_ += "null";
  if (names != document.end()) document.erase(names);
  packer_.pack(document, packed);
  first_ = false;
  write_safe(packed);
  if (record.rendered.empty()) rows_ += render(record);
  else rows_ += record.rendered;
}

void HtmlWriter::end(const SurveyTotals& totals) {
  out_ << ']' << kSurveyPageParts[3];
  std::string tables = "{\"strings\":" + json_text(packer_.strings()) + ",\"shapes\":" + json_text(packer_.shapes()) +
                       ",\"totals\":" + json_text(totals_json(totals)) + ",\"rows\":[";
  write_safe(tables);
  write_safe(rows_);
  // Packed values hold only numbers, brackets and commas: as a JSON string they need no escape.
  out_ << "],\"names\":\"[" << names_ << "]\"}" << kSurveyPageParts[4];
}

nlohmann::json row_texts(const FileRecord& record) {
  std::ostringstream unused;
  json gates = json::array();
  for (const GateBreak& gate : record.gate_breaks) gates.push_back(gate_text(gate));
  return json::array({table_cells(TableWriter(unused).render(record)), gates, CsvWriter(unused).render(record)});
}

}  // namespace lodestar::survey
