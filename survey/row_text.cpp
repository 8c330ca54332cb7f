/*
 * Turns figures, gate breaks and outcomes into the text of a report row. A gate break becomes one
 * phrase, a record's phrases are joined with semicolons, and outcome_cell puts them after the
 * outcome's own text.
 */
#include "survey/row_text.h"

#include <charconv>

#include "common/console.h"
#include "survey/text_cleaning.h"

namespace lodestar::survey {

std::string float_text(float value) {
  char text[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same float:
  // 0.1f gives 0.1, where widening to double first would give 0.10000000149011612. It adds no
  // terminator, hence the explicit end.
  const std::to_chars_result printed = std::to_chars(text, text + sizeof text, value);
  return std::string(text, printed.ptr);
}

std::string double_text(double value) {
  char text[32];
  const std::to_chars_result printed = std::to_chars(text, text + sizeof text, value);
  return std::string(text, printed.ptr);
}

std::string report_real_text(float value) { return real_image(value, 1, 1, 0); }

std::string gate_text(const GateBreak& gate) {
  const GateWord& word = gate_word(gate.gate);
  std::string text;
  if (!gate.unit.empty()) text += "unit " + table_text(gate.unit) + ": ";
  text += word.name;
  text += ' ';
  // The cast to int drops any fraction; other values are narrowed to float to keep their digits
  // short.
  text += whole_figure(gate.gate) ? std::to_string(static_cast<int>(gate.value)) : float_text(static_cast<float>(gate.value));
  text += ' ';
  text += word.comparison;
  text += ' ';
  text += word.whole_limit ? std::to_string(static_cast<int>(gate.limit)) : double_text(gate.limit);
  return text;
}

std::string gates_text(const FileRecord& record) { return gates_text(record.gate_breaks); }

std::string gates_text(const std::vector<GateBreak>& gate_breaks) {
  std::string text;
  for (const GateBreak& gate : gate_breaks) {
    if (!text.empty()) text += "; ";
    text += gate_text(gate);
  }
  return text;
}

std::string outcome_text(const FileRecord& record) {
  const std::string_view words = outcome_word(record.outcome).text;
  // A message equal to the outcome's words is returned alone, so they are not written twice.
  if (record.outcome == Outcome::OK || record.outcome == Outcome::FAILURE || record.message == words) return record.message;
  return std::string(words) + ": " + record.message;
}

std::string outcome_cell(const FileRecord& record) {
  const std::string gates = gates_text(record);
  return gates.empty() ? outcome_text(record) : outcome_text(record) + "; " + gates;
}

}  // namespace lodestar::survey
