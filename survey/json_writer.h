#pragma once
// The JSON format: one document, the header's keys first, then "files" with one object a
// line in walk order, then "totals".

#include <ostream>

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
  std::ostream& out_;
  bool first_ = true;
};

}  // namespace lodestar::survey
