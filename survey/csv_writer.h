#pragma once
// The CSV format (RFC 4180): a header line, then one line per file with the table's figures
// and each operator's and construct's count; with --units, one line per unit instead, with
// its file's path and every unit figure (a file without unit figures has no line). Lines
// end in CR LF; a field holding a comma, a quote or a line end is quoted, its quotes doubled.

#include <ostream>
#include <string>
#include <string_view>

#include "survey/writer.h"

namespace lodestar::survey {

/// FIELD as one CSV field: quoted when it holds a comma, a quote, a CR or an LF.
std::string csv_field(std::string_view field);

/// Writes the CSV lines.
class CsvWriter : public Writer {
 public:
  /// A writer to OUT.
  explicit CsvWriter(std::ostream& out) : out_(out) {}
  /// Writes the header line (the units' with --units).
  void begin(const SurveyOptions& options) override;
  /// The file's line, or its units' lines.
  std::string render(const FileRecord& record) const override;
  /// Writes the file's line.
  void file(const FileRecord& record) override;
  /// Nothing follows the last line.
  void end(const SurveyTotals& totals) override;

 private:
  std::ostream& out_;
  bool units_ = false;  // one line per unit
};

/// The lines of RECORD's units, one a unit (none when it has no unit figures).
std::string unit_lines(const FileRecord& record);

}  // namespace lodestar::survey
