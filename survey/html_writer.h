#pragma once
// The HTML format: one self-contained page (survey/page/, embedded at build time) holding
// the survey's JSON document, written as the rows come: the page's head and the header
// first, each file's object packed as it arrives, then the strings and shapes the files
// used, the totals and each row's table and CSV texts (as one string a row, each on a line
// of its own), then the files' name inventories in a block of their own, one file's on each
// line after the first (the page leaves that block as it is and reads a file's line when
// its detail opens), and the page's script. The page draws everything from that data.
// A file's object is packed on the worker that analysed it (PackedSink); writing
// it in walk order only numbers its strings and shapes as the whole page does.

#include <ctime>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "survey/packed_json.h"
#include "survey/writer.h"

namespace lodestar::survey {

/// Writes the survey page.
class HtmlWriter : public Writer {
 public:
  /// A writer to OUT.
  explicit HtmlWriter(std::ostream& out) : out_(out) {}
  /// Writes the page's head, the texts block and the header, and opens the files block.
  void begin(const SurveyOptions& options) override;
  /// The file's object packed (its name inventory apart), with numbers of its own for its
  /// strings and shapes, then its texts (row_texts) as one JSON string.
  std::string render(const FileRecord& record) const override;
  /// Writes the file's packed object with the numbers all files share.
  void file(const FileRecord& record) override;
  /// Closes the files block and writes the tables, the totals and the rest of the page.
  void end(const SurveyTotals& totals) override;

 private:
  void write_safe(std::string_view text);
  std::ostream& out_;
  PackedJson packer_;
  std::string buffer_;
  std::string packed_;  // a file's packed object
  std::string rows_;   // the rows' texts so far, written after the tables
  std::string names_;  // the files' packed name inventories so far, one a line
  bool first_ = true;
};

/// The texts the page shows that are the program's own, keyed as the document names them:
/// {"disparity": {band: [lines]}, "operators": [[key, label]...], "constructs": [[key, label]...],
///  "unit_kinds": [[key, label]...], "columns": [{key, label, title, field, cell, format}...], "halstead": [[key, label]...],
///  "csv_header": the CSV format's header line}.
nlohmann::json page_texts();

/// The texts the table and the CSV formats write for RECORD, for the page to show and
/// download as they are: [[the table's cells after the path, the outcome last],
/// [each gate broken], the CSV line, the path as the table shows it].
nlohmann::json row_texts(const FileRecord& record);

/// The time the page says it was made, "2024-05-01 12:00:00 UTC": SOURCE_DATE_EPOCH
/// (seconds since 1970, UTC) when it is set to a number, else NOW.
std::string generation_time(const char* source_date_epoch, std::time_t now);

}  // namespace lodestar::survey
