#include "survey/json_document.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "survey/text_cleaning.h"

namespace lodestar::survey {

namespace {

using nlohmann::json;

/// Names of the comment bands, indexed by CommentBand.
constexpr std::array<std::string_view, 4> kCommentBandNames = {"extremely_high", "fairly_high", "reasonable", "low"};
/// Names of the disparity bands, indexed by DisparityBand.
constexpr std::array<std::string_view, 4> kDisparityBandNames = {"very_large_positive", "small_positive",
                                                                 "small_negative", "large_negative"};
/// Names of the reports, indexed by Report.
constexpr std::array<std::string_view, kReportCount> kReportNames = {"comments",   "operators",        "unit_names",
                                                                     "data_names", "tasks_and_blocks", "halstead"};
/// Names of the name kinds, indexed by NameKind.
constexpr std::array<std::string_view, 8> kNameKindNames = {"package", "procedure", "function", "task",
                                                            "block",   "variable",  "constant", "global"};
/// Names of the decision constructs, indexed by ConstructKind.
constexpr std::array<std::string_view, kConstructKinds> kConstructNames = {"if", "loop", "while", "for", "case"};
/// The keys of a file's object in the order they are written.
constexpr std::array<std::string_view, 11> kFileKeys = {"path",     "outcome",  "message",   "failure",
                                                       "gates",    "compilable", "comments", "nesting",
                                                       "operators", "names",   "halstead"};
/// The kind name of a failure of no named kind.
constexpr std::string_view kOtherKind = "OTHER";

template <std::size_t N, typename Enum>
json name_of(const std::array<std::string_view, N>& names, Enum value) {
  return names[static_cast<std::size_t>(value)];
}

json optional_number(const std::optional<int>& value) { return value ? json(*value) : json(nullptr); }
json optional_number(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

json constructs_json(const std::array<int, kConstructKinds>& counts) {
  json object = json::object();
  for (std::size_t k = 0; k < counts.size(); ++k) object[std::string(kConstructNames[k])] = counts[k];
  return object;
}

json failure_json(const FailureFigures& failure) {
  return {
      {"kind", failure.kind ? json(failure_kind_name(*failure.kind)) : json(kOtherKind)},
      {"line", optional_number(failure.line)},
      {"construct", failure.kind == FailureKind::PARSER_ERROR ? json(failure.construct) : json(nullptr)},
      {"report", failure.report ? name_of(kReportNames, *failure.report) : json(nullptr)},
  };
}

/// A gate figure: whole for nesting and the comment percentage, a 32-bit real for V and E.
json gate_value(Gate gate, double value) {
  if (gate == Gate::MAX_NESTING || gate == Gate::MIN_COMMENT_PERCENT) return static_cast<int>(value);
  return json_float(static_cast<float>(value));
}

json gates_json(const std::vector<GateBreak>& breaks) {
  json list = json::array();
  for (const GateBreak& b : breaks)
    list.push_back({{"gate", name_of(kGateNames, b.gate)},
                    {"value", gate_value(b.gate, b.value)},
                    {"limit", b.gate == Gate::MAX_NESTING ? json(static_cast<int>(b.limit)) : json(b.limit)}});
  return list;
}

json comments_json(const CommentFigures& c) {
  return {{"lines", c.lines}, {"comment_lines", c.comment_lines}, {"percent", c.percent},
          {"band", name_of(kCommentBandNames, c.band)}};
}

json nesting_json(const NestingFigures& n) {
  return {{"constructs", constructs_json(n.constructs)},
          {"max_level", n.max_level},
          {"max_level_line", n.max_level_line},
          {"peaks", n.peaks}};
}

json operators_json(const OperatorFigures& o) {
  json counts = json::object();
  for (int code = kFirstOperator; code <= kLastOperator; ++code)
    counts[std::string(symbol_entry(code))] = o.counts[static_cast<std::size_t>(code - kFirstOperator)];
  return {{"counts", counts},
          {"constructs", constructs_json(o.constructs)},
          {"distinct", o.distinct},
          {"occurrences", o.occurrences}};
}

json names_json(const NameFigures& n) {
  json inventory = json::array();
  for (const InventoryLine& line : n.inventory)
    inventory.push_back({{"name", line.name}, {"kind", name_of(kNameKindNames, line.kind)}, {"references", line.references}});
  return {{"inventory", inventory}, {"operands", n.operands}, {"operand_occurrences", n.operand_occurrences}};
}

json halstead_json(const HalsteadFigures& h) {
  const HalsteadValues& v = h.values;
  return {{"n1", h.n1},
          {"n2", h.n2},
          {"N1", h.N1},
          {"N2", h.N2},
          {"n", v.vocabulary},
          {"theoretical_length", json_float(v.theoretical_length)},
          {"N", v.length},
          {"V", json_float(v.volume)},
          {"L", json_float(v.level)},
          {"D", json_float(v.difficulty)},
          {"E", json_float(v.effort)},
          {"difference", json_float(v.difference)},
          {"disparity", json_float(v.disparity)},
          {"band", name_of(kDisparityBandNames, h.band)}};
}

template <typename T, typename F>
json section(const std::optional<T>& figures, F to_json) {
  return figures ? to_json(*figures) : json(nullptr);
}

json gate_limits(const Gates& gates) {
  return {{"max_nesting", optional_number(gates.max_nesting)},
          {"min_comment_percent", optional_number(gates.min_comment_percent)},
          {"max_volume", optional_number(gates.max_volume)},
          {"max_effort", optional_number(gates.max_effort)}};
}

}  // namespace

json json_float(float value) { return static_cast<double>(value); }

std::string json_text(const json& value) {
  switch (value.type()) {
    case json::value_t::number_float: {
      const double number = value.get<double>();
      if (!std::isfinite(number)) return "null";
      char text[32];
      const float single = static_cast<float>(number);
      const std::to_chars_result printed = static_cast<double>(single) == number
                                               ? std::to_chars(text, text + sizeof text, single)
                                               : std::to_chars(text, text + sizeof text, number);
      return std::string(text, printed.ptr);
    }
    case json::value_t::array: {
      std::string text = "[";
      for (const json& element : value) {
        if (text.size() > 1) text += ',';
        text += json_text(element);
      }
      return text + ']';
    }
    case json::value_t::object: {
      std::string text = "{";
      for (const auto& [key, element] : value.items()) {
        if (text.size() > 1) text += ',';
        text += json(key).dump();
        text += ':';
        text += json_text(element);
      }
      return text + '}';
    }
    default:
      return value.dump();  // null, true, false, whole numbers and strings (valid UTF-8)
  }
}

json header_json(const SurveyOptions& options) {
  json paths = json::array();
  for (const std::string& path : options.paths) paths.push_back(valid_utf8(path));
  return {{"program", kProgramName},
          {"version", kProgramVersion},
          {"options", {{"paths", paths}, {"extensions", options.extensions}, {"gates", gate_limits(options.gates)}}}};
}

json file_json(const FileRecord& record) {
  return {{"path", valid_utf8(record.path)},
          {"outcome", record.ok() ? "ok" : "failure"},
          {"message", record.message},
          {"failure", section(record.failure, failure_json)},
          {"gates", gates_json(record.gate_breaks)},
          {"compilable", record.compilable ? json(*record.compilable) : json(nullptr)},
          {"comments", section(record.comments, comments_json)},
          {"nesting", section(record.nesting, nesting_json)},
          {"operators", section(record.operators, operators_json)},
          {"names", section(record.names, names_json)},
          {"halstead", section(record.halstead, halstead_json)}};
}

std::string file_json_text(const FileRecord& record) {
  const json object = file_json(record);
  std::string text = "{";
  for (std::string_view key : kFileKeys) {
    if (text.size() > 1) text += ',';
    text += json(key).dump();
    text += ':';
    text += json_text(object.at(std::string(key)));
  }
  return text + '}';
}

json totals_json(const SurveyTotals& totals) {
  return {{"files", totals.files},
          {"analysed", totals.analysed},
          {"failures", totals.failures},
          {"gate_breaks", totals.gate_breaks},
          {"lines", totals.lines},
          {"comment_lines", totals.comment_lines},
          {"comment_percent", optional_number(totals.comment_percent())},
          {"operator_occurrences", totals.operator_occurrences}};
}

}  // namespace lodestar::survey
