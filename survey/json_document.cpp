#include "survey/json_document.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "survey/json_builder.h"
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
/// The kind name of a failure of no named kind.
constexpr std::string_view kOtherKind = "OTHER";

template <std::size_t N, typename Enum>
json name_of(const std::array<std::string_view, N>& names, Enum value) {
  return names[static_cast<std::size_t>(value)];
}

}  // namespace

std::string_view construct_key(ConstructKind kind) { return kConstructNames[static_cast<std::size_t>(kind)]; }

std::string_view disparity_band_key(DisparityBand band) {
  return kDisparityBandNames[static_cast<std::size_t>(band)];
}

namespace {

json optional_number(const std::optional<int>& value) { return value ? json(*value) : json(nullptr); }
json optional_number(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

json constructs_json(const std::array<std::int64_t, kConstructKinds>& counts) {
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
  return {{"n1", v.distinct_operators},
          {"n2", v.distinct_operands},
          {"N1", v.operator_occurrences},
          {"N2", v.operand_occurrences},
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
        append_json_string(text, key);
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

// The same document as file_json, written straight as text, every object's keys in the
// document's order.
std::string file_json_text(const FileRecord& r) {
  JsonBuilder out;
  out.reserve(1024 + (r.names ? 56 * r.names->inventory.size() : 0));
  const auto constructs = [&out](const std::array<std::int64_t, kConstructKinds>& counts) {
    out.begin_object();
    for (std::size_t k = 0; k < counts.size(); ++k) out.key(kConstructNames[k]).integer(counts[k]);
    out.end_object();
  };
  out.begin_object();
  out.key("path").string(valid_utf8(r.path));
  out.key("outcome").string(r.ok() ? "ok" : "failure");
  out.key("message").string(r.message);
  out.key("failure");
  if (r.failure) {
    const FailureFigures& f = *r.failure;
    out.begin_object();
    out.key("kind").string(f.kind ? failure_kind_name(*f.kind) : kOtherKind);
    out.key("line");
    f.line ? out.integer(*f.line) : out.null();
    out.key("construct");
    f.kind == FailureKind::PARSER_ERROR ? out.string(f.construct) : out.null();
    out.key("report");
    f.report ? out.string(kReportNames[static_cast<std::size_t>(*f.report)]) : out.null();
    out.end_object();
  } else {
    out.null();
  }
  out.key("gates").begin_array();
  for (const GateBreak& g : r.gate_breaks) {
    const bool whole = g.gate == Gate::MAX_NESTING || g.gate == Gate::MIN_COMMENT_PERCENT;
    out.begin_object().key("gate").string(kGateNames[static_cast<std::size_t>(g.gate)]).key("value");
    whole ? out.integer(static_cast<int>(g.value)) : out.real32(static_cast<float>(g.value));
    out.key("limit");
    g.gate == Gate::MAX_NESTING ? out.integer(static_cast<int>(g.limit)) : out.real64(g.limit);
    out.end_object();
  }
  out.end_array();
  out.key("compilable");
  r.compilable ? out.boolean(*r.compilable) : out.null();

  out.key("comments");
  if (r.comments) {
    const CommentFigures& c = *r.comments;
    out.begin_object().key("lines").integer(c.lines).key("comment_lines").integer(c.comment_lines);
    out.key("percent").integer(c.percent).key("band").string(kCommentBandNames[static_cast<std::size_t>(c.band)]);
    out.end_object();
  } else {
    out.null();
  }
  out.key("nesting");
  if (r.nesting) {
    const NestingFigures& n = *r.nesting;
    out.begin_object().key("constructs");
    constructs(n.constructs);
    out.key("max_level").integer(n.max_level).key("max_level_line").integer(n.max_level_line);
    out.key("peaks").begin_array();
    for (int peak : n.peaks) out.integer(peak);
    out.end_array().end_object();
  } else {
    out.null();
  }
  out.key("operators");
  if (r.operators) {
    const OperatorFigures& o = *r.operators;
    out.begin_object().key("counts").begin_object();
    for (int code = kFirstOperator; code <= kLastOperator; ++code)
      out.key(symbol_entry(code)).integer(o.counts[static_cast<std::size_t>(code - kFirstOperator)]);
    out.end_object().key("constructs");
    constructs(o.constructs);
    out.key("distinct").integer(o.distinct).key("occurrences").integer(o.occurrences).end_object();
  } else {
    out.null();
  }
  out.key("names");
  if (r.names) {
    const NameFigures& n = *r.names;
    out.begin_object().key("inventory").begin_array();
    for (const InventoryLine& line : n.inventory) {
      out.element_text([&line](std::string& text) {
        text += R"({"name":)";
        append_json_string(text, line.name);
        text += R"(,"kind":")";
        text += kNameKindNames[static_cast<std::size_t>(line.kind)];
        text += R"(","references":)";
        append_json_integer(text, line.references);
        text += '}';
      });
    }
    out.end_array();
    out.key("operands").integer(n.operands).key("operand_occurrences").integer(n.operand_occurrences).end_object();
  } else {
    out.null();
  }
  out.key("halstead");
  if (r.halstead) {
    const HalsteadFigures& h = *r.halstead;
    const HalsteadValues& v = h.values;
    out.begin_object().key("n1").integer(v.distinct_operators).key("n2").integer(v.distinct_operands);
    out.key("N1").integer(v.operator_occurrences).key("N2").integer(v.operand_occurrences);
    out.key("n").integer(v.vocabulary).key("theoretical_length").real32(v.theoretical_length);
    out.key("N").integer(v.length).key("V").real32(v.volume).key("L").real32(v.level).key("D").real32(v.difficulty);
    out.key("E").real32(v.effort).key("difference").real32(v.difference).key("disparity").real32(v.disparity);
    out.key("band").string(kDisparityBandNames[static_cast<std::size_t>(h.band)]).end_object();
  } else {
    out.null();
  }
  out.end_object();
  return out.text();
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

std::string options_json_text(const SurveyOptions& options) {
  JsonBuilder out;
  out.begin_object().key("paths").begin_array();
  for (const std::string& path : options.paths) out.string(valid_utf8(path));
  out.end_array().key("extensions").begin_array();
  for (const std::string& extension : options.extensions) out.string(extension);
  out.end_array().key("gates").begin_object();
  const Gates& gates = options.gates;
  out.key("max_nesting");
  gates.max_nesting ? out.integer(*gates.max_nesting) : out.null();
  for (const auto& [name, limit] : {std::pair{"min_comment_percent", gates.min_comment_percent},
                                    std::pair{"max_volume", gates.max_volume}, std::pair{"max_effort", gates.max_effort}}) {
    out.key(name);
    limit ? out.real64(*limit) : out.null();
  }
  out.end_object().end_object();
  return out.text();
}

std::string totals_json_text(const SurveyTotals& totals) {
  JsonBuilder out;
  out.begin_object().key("files").integer(totals.files).key("analysed").integer(totals.analysed);
  out.key("failures").integer(totals.failures).key("gate_breaks").integer(totals.gate_breaks);
  out.key("lines").integer(totals.lines).key("comment_lines").integer(totals.comment_lines);
  out.key("comment_percent");
  const std::optional<double> percent = totals.comment_percent();
  percent ? out.real64(*percent) : out.null();
  out.key("operator_occurrences").integer(totals.operator_occurrences).end_object();
  return out.text();
}

}  // namespace lodestar::survey
