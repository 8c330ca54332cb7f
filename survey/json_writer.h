#pragma once
// The JSON format: one document, the header's members first, then "files" with one object
// a line in walk order, then "totals", streamed as the rows come.

#include <ostream>

#include "survey/json_text_sink.h"
#include "survey/writer.h"

namespace lodestar::survey {

/// Writes the JSON document.
class JsonWriter : public Writer {
 public:
  /// A writer to OUT.
  explicit JsonWriter(std::ostream& out) : out_(out) {}
  /// Writes the program, version and options, and opens the file list.
  void begin(const SurveyOptions& options) override;
  /// The file's object on one line.
  std::string render(const FileRecord& record) const override;
  /// Writes the file's object.
  void file(const FileRecord& record) override;
  /// Closes the file list and writes the totals.
  void end(const SurveyTotals& totals) override;

 private:
  void flush();

  std::ostream& out_;
  JsonTextSink document_{JsonLayout::DOCUMENT};  // the document's frame, written out as it grows
};

}  // namespace lodestar::survey
