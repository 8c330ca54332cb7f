#pragma once
// Test helper: reads CSV text back (RFC 4180: CR LF line ends, quoted fields with doubled
// quotes inside), so tests check what a spreadsheet would see.

#include <stdexcept>
#include <string>
#include <vector>

namespace lodestar::testing {

/// The records of TEXT, each a list of fields; throws std::runtime_error on text that is not
/// RFC 4180 (a bare LF or CR outside quotes, a quote inside an unquoted field, an open quote).
inline std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) throw std::runtime_error("quote left open");
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r') {
        if (text[i] == '"' || text[i] == '\n') throw std::runtime_error("quote or line feed in a bare field");
        field += text[i++];
      }
    }
    if (i < text.size() && text[i] == ',') {
      record.push_back(field);
      field.clear();
      ++i;
      continue;
    }
    if (text.compare(i, 2, "\r\n") != 0) throw std::runtime_error("a record that does not end in CR LF");
    record.push_back(field);
    field.clear();
    records.push_back(record);
    record.clear();
    i += 2;
  }
  return records;
}

}  // namespace lodestar::testing
