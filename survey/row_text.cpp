#include "survey/row_text.h"

#include <charconv>
#include <numeric>

#include "common/console.h"

namespace lodestar::survey {

std::string float_text(float value) {
  char text[32];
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
  std::string text(kGateNames[static_cast<std::size_t>(gate.gate)]);
  switch (gate.gate) {
    case Gate::MAX_NESTING:
      return text + " " + std::to_string(static_cast<int>(gate.value)) + " > " +
             std::to_string(static_cast<int>(gate.limit));
    case Gate::MIN_COMMENT_PERCENT:
      return text + " " + std::to_string(static_cast<int>(gate.value)) + " < " + double_text(gate.limit);
    case Gate::MAX_VOLUME:
    case Gate::MAX_EFFORT:
      break;
  }
  return text + " " + float_text(static_cast<float>(gate.value)) + " > " + double_text(gate.limit);
}

std::string gates_text(const FileRecord& record) {
  std::string text;
  for (const GateBreak& gate : record.gate_breaks) {
    if (!text.empty()) text += "; ";
    text += gate_text(gate);
  }
  return text;
}

int decision_constructs(const NestingFigures& nesting) {
  return std::accumulate(nesting.constructs.begin(), nesting.constructs.end(), 0);
}

RowFigures row_figures(const FileRecord& r) {
  RowFigures figures;
  if (r.comments) {
    figures.whole[0] = r.comments->lines;
    figures.whole[1] = r.comments->comment_lines;
    figures.whole[2] = r.comments->percent;
    figures.whole[3] = r.nesting->max_level;
    figures.whole[4] = decision_constructs(*r.nesting);
  }
  if (r.operators) figures.whole[5] = r.operators->occurrences;
  if (r.halstead) {
    const HalsteadValues& v = r.halstead->values;
    figures.whole[6] = v.vocabulary;
    figures.whole[7] = v.length;
    figures.reals = {v.volume, v.difficulty, v.effort, v.disparity};
  }
  return figures;
}

}  // namespace lodestar::survey
