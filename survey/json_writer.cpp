#include "survey/json_writer.h"

#include "survey/json_document.h"

namespace lodestar::survey {

void JsonWriter::flush() {
  out_ << document_.text();
  document_.clear_text();
}

void JsonWriter::begin(const SurveyOptions& options) {
  begin_document(document_, options);
  flush();
}

std::string JsonWriter::render(const FileRecord& record) const {
  JsonTextSink row;
  std::size_t bytes = 1024 + (record.names ? 56 * record.names->inventory.size() : 0);
  if (record.units)
    for (const UnitRecord& unit : *record.units) bytes += 600 + unit.figures.name.size() + 72 * unit.gate_breaks.size();
  row.reserve(bytes);
  write_file(row, record);
  return row.take_text();
}

void JsonWriter::file(const FileRecord& record) {
  // The comma and line end before the row from the document's frame, then the row itself,
  // not copied into the frame first.
  document_.text_element({});
  flush();
  out_ << record.rendered;
}

void JsonWriter::end(const SurveyTotals& totals) {
  end_document(document_, totals);
  flush();
  out_ << '\n';
}

}  // namespace lodestar::survey
