#pragma once
// The writers: one per output format, each turning the rows into its text. A survey calls
// begin, then render for each row on the worker that analysed it (concurrently, so render
// only reads), then file for each row in walk order, then end.

#include <memory>
#include <ostream>
#include <string>

#include "survey/file_record.h"
#include "survey/survey_options.h"
#include "survey/survey_totals.h"

namespace lodestar::survey {

/// Writes one format to one stream.
class Writer {
 public:
  virtual ~Writer() = default;
  /// Writes what comes before the first row.
  virtual void begin(const SurveyOptions& options) = 0;
  /// The row's text, built on a worker thread and kept in record.rendered for file(); called
  /// concurrently, so it reads nothing that file() or end() change.
  virtual std::string render(const FileRecord& record) const = 0;
  /// Writes RECORD's rendered text; rows come one at a time, in walk order. It reads
  /// nothing of a row but that text, so that a rendered row may let its name inventories
  /// and units go (keep_text_and_totals).
  virtual void file(const FileRecord& record) = 0;
  /// Writes what comes after the last row.
  virtual void end(const SurveyTotals& totals) = 0;
};

/// The writer of FORMAT writing to OUT (formats.h has every format).
std::unique_ptr<Writer> make_writer(Format format, std::ostream& out);

}  // namespace lodestar::survey
