/*
 * Holds the table of output formats and derives from it the name lookup and the help texts, so a
 * new row in the table reaches all of them.
 */
#include "survey/formats.h"

#include <algorithm>

#include "survey/csv_writer.h"
#include "survey/html_writer.h"
#include "survey/json_writer.h"
#include "survey/table_writer.h"

namespace lodestar::survey {

namespace {

// Each instantiation is a plain function, so its address fits the table's make pointer.
template <typename W>
std::unique_ptr<Writer> make(std::ostream& out) {
  return std::make_unique<W>(out);
}

}  // namespace

// format_entry indexes this array by the enum's value, so the rows must keep the order of Format.
const std::array<FormatEntry, kFormatCount> kFormats = {{
    {Format::TABLE, "table", "aligned columns, one row a file, and a totals row", "", make<TableWriter>},
    {Format::CSV, "csv", "one line a file with every count (RFC 4180)", ".csv", make<CsvWriter>},
    {Format::JSON, "json", "one document: options, every figure of every file, totals", ".json", make<JsonWriter>},
    {Format::HTML, "html", "one self-contained page to open in a browser", ".html", make<HtmlWriter>},
}};

std::optional<Format> find_format(std::string_view name) {
  for (const FormatEntry& entry : kFormats)
    if (entry.name == name) return entry.format;
  return std::nullopt;
}

std::string format_names_text() {
  std::string text;
  for (std::size_t k = 0; k < kFormats.size(); ++k) {
    if (k > 0) text += k + 1 == kFormats.size() ? " or " : ", ";
    text += kFormats[k].name;
    if (k == 0) text += " (default)";
  }
  return text;
}

std::string formats_help(std::size_t indent) {
  std::size_t width = 0;
  for (const FormatEntry& entry : kFormats) width = std::max(width, entry.name.size());
  std::string text;
  for (const FormatEntry& entry : kFormats) {
    text.append(indent, ' ');
    text += entry.name;
    // Pads names to the longest plus two blanks: with "table" setting the width at 5, "csv" is
    // followed by 5 + 2 - 3 = 4.
    text.append(width + 2 - entry.name.size(), ' ');
    text += entry.help;
    text += '\n';
  }
  return text;
}

}  // namespace lodestar::survey
