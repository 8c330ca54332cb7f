#include "survey/json_writer.h"

#include "survey/json_document.h"

namespace lodestar::survey {

void JsonWriter::begin(const SurveyOptions& options) {
  const nlohmann::json header = header_json(options);
  out_ << "{\n";
  for (const char* key : {"program", "version"}) out_ << "  \"" << key << "\": " << json_text(header.at(key)) << ",\n";
  out_ << "  \"options\": " << options_json_text(options) << ",\n";
  out_ << "  \"files\": [";
}

std::string JsonWriter::render(const FileRecord& record) const { return file_json_text(record); }

void JsonWriter::file(const FileRecord& record) {
  out_ << (first_ ? "\n    " : ",\n    ") << record.rendered;
  first_ = false;
}

void JsonWriter::end(const SurveyTotals& totals) {
  out_ << (first_ ? "],\n" : "\n  ],\n");
  out_ << "  \"totals\": " << totals_json_text(totals) << "\n}\n";
}

}  // namespace lodestar::survey
