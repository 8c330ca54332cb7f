/*
 * Turns options, file records and totals into one JSON document by calls on a sink, so the same
 * templates serve JSON text, json trees and any other DocumentSink. A whole document is
 * begin_document, write_file for each record, then end_document: the first leaves the outer object
 * and its files array open and the last closes both. Two parts, a unit and a name inventory, also
 * have hand-written overloads for JsonTextSink, which must keep the templates' keys and order.
 * json_text stands apart and prints trees that are already built.
 */
#include "survey/json_document.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "analyzer/modern/revision.h"
#include "survey/columns.h"
#include "survey/json_text_sink.h"
#include "survey/json_tree_sink.h"
#include "survey/text_cleaning.h"
#include "survey/vocabulary.h"

namespace lodestar::survey {

namespace {

using modern::revision_name;
using nlohmann::json;

// One member of the open object, of each kind of value.
template <typename Sink>
void put_text(Sink& out, std::string_view key, std::string_view text) {
  out.key(key);
  out.string(text);
}
template <typename Sink>
void put_word(Sink& out, std::string_view key, std::string_view word) {
  // Callers pass words from the program's own tables here, such as kinds, bands and outcome keys,
  // and send names, paths and messages through put_text.
  out.key(key);
  out.word(word);
}
template <typename Sink>
void put_whole(Sink& out, std::string_view key, long long value) {
  out.key(key);
  out.integer(value);
}
template <typename Sink>
void put_real64(Sink& out, std::string_view key, double value) {
  out.key(key);
  out.real64(value);
}
template <typename Sink>
void put_real32(Sink& out, std::string_view key, float value) {
  out.key(key);
  out.real32(value);
}
/// KEY: null, when the section it would open is missing.
template <typename Sink, typename T>
bool put_absent(Sink& out, std::string_view key, const std::optional<T>& section) {
  // The key is written in both cases. On false it is still waiting for its value, so the caller
  // must write exactly one value next; on true the null has been written and nothing may follow
  // it.
  out.key(key);
  if (!section) out.null();
  return !section;
}

template <typename Sink>
void constructs(Sink& out, const std::array<std::int64_t, kConstructKinds>& counts) {
  out.begin_object();
  // Counts and kConstructs are matched by index, so their orders must agree. Kinds with a count of
  // 0 are written as well.
  for (std::size_t k = 0; k < counts.size(); ++k) put_whole(out, kConstructs[k].key, counts[k]);
  out.end_object();
}

template <typename Sink>
void failure(Sink& out, const FailureFigures& f) {
  out.begin_object();
  // A failure without a kind still gets a word, the one for other failures, so this member is
  // never null.
  put_word(out, "kind", f.kind ? failure_kind_name(*f.kind) : kOtherFailureKind);
  out.key("line");
  f.line ? out.integer(*f.line) : out.null();
  out.key("construct");
  // An empty optional compares unequal to PARSER_ERROR, so a failure without a kind gets null here
  // too.
  f.kind == FailureKind::PARSER_ERROR ? out.string(f.construct) : out.null();
  out.key("report");
  f.report ? out.word(key_of(kReportKeys, *f.report)) : out.null();
  out.end_object();
}

/// A gate's figure: whole for nesting and the comment percentage, a 32-bit real for V and
/// E, as its column holds it; the limit as given.
template <typename Sink>
void gate_break(Sink& out, const GateBreak& g) {
  const GateWord& word = gate_word(g.gate);
  out.begin_object();
  put_word(out, "gate", word.name);
  out.key("value");
  // Figure and limit choose their form separately, since a whole figure can face a fractional
  // limit, as 3 against 6.5. The cast to float undoes the widening to double: 0.1f held as a
  // double would print as 0.10000000149011612, but narrowed again it prints as 0.1.
  whole_figure(g.gate) ? out.integer(static_cast<long long>(g.value))
                                                        : out.real32(static_cast<float>(g.value));
  out.key("limit");
  word.whole_limit ? out.integer(static_cast<long long>(g.limit)) : out.real64(g.limit);
  // The breaks a unit keeps have no unit name, so this member shows up only in the file's list,
  // where mark_unit_gates filled it in.
  if (!g.unit.empty()) put_text(out, "unit", valid_utf8(g.unit));
  out.end_object();
}

template <typename Sink>
void gate_breaks(Sink& out, const std::vector<GateBreak>& breaks) {
  out.begin_array();
  for (const GateBreak& g : breaks) gate_break(out, g);
  out.end_array();
}

template <typename Sink>
void unit_lines(Sink& out, const UnitLines& l) {
  out.begin_object();
  put_whole(out, "all", l.all);
  put_whole(out, "code", l.code);
  put_whole(out, "comment", l.comment);
  put_whole(out, "blank", l.blank);
  put_whole(out, "code_and_comment", l.code_and_comment);
  out.end_object();
}

template <typename Sink>
void unit_halstead(Sink& out, const UnitHalstead& h) {
  out.begin_object();
  put_whole(out, "n1", h.distinct_operators);
  put_whole(out, "n2", h.distinct_operands);
  put_whole(out, "N1", h.operator_occurrences);
  put_whole(out, "N2", h.operand_occurrences);
  put_whole(out, "n", h.vocabulary);
  put_whole(out, "N", h.length);
  // A unit's reals are written as 64-bit values whatever the revision, unlike the file's own in
  // halstead().
  put_real64(out, "V", h.volume);
  put_real64(out, "D", h.difficulty);
  put_real64(out, "E", h.effort);
  out.end_object();
}

template <typename Sink>
void unit(Sink& out, const UnitRecord& r) {
  // The overload for JsonTextSink below writes this object a second way, so a member added,
  // renamed or moved here must be changed there as well.
  const UnitFigures& u = r.figures;
  out.begin_object();
  put_text(out, "name", valid_utf8(u.name));
  put_word(out, "kind", unit_kind_entry(u.kind).key);
  out.key("generic");
  out.boolean(u.generic);
  out.key("separate");
  out.boolean(u.separate);
  put_whole(out, "first_line", u.first_line);
  put_whole(out, "last_line", u.last_line);
  out.key("parent");
  u.parent ? out.integer(static_cast<long long>(*u.parent)) : out.null();
  put_whole(out, "depth", u.depth);
  out.key("lines");
  unit_lines(out, u.lines);
  put_whole(out, "statements", u.statements);
  put_whole(out, "declarations", u.declarations);
  put_whole(out, "parameters", u.parameters);
  put_whole(out, "max_decision_nesting", u.max_decision_nesting);
  put_whole(out, "max_loop_nesting", u.max_loop_nesting);
  // A unit without complexity figures gets null rather than zeros, which would read as measured
  // values.
  if (!put_absent(out, "complexity", u.complexity)) {
    out.begin_object();
    put_whole(out, "statement", u.complexity->statement);
    put_whole(out, "short_circuit", u.complexity->short_circuit);
    put_whole(out, "cyclomatic", u.complexity->cyclomatic);
    out.end_object();
  }
  out.key("halstead");
  unit_halstead(out, u.halstead);
  out.key("gates");
  gate_breaks(out, r.gate_breaks);
  out.end_object();
}

/// PIECE, constant text, at PLACE; the end of it.
template <std::size_t N>
[[gnu::always_inline]] inline char* put(char* place, const char (&piece)[N]) {
  // N counts the literal's closing NUL, which must not reach the text: "}" has N = 2 and one byte
  // is copied. No room is checked, so the caller must have reserved enough.
  std::memcpy(place, piece, N - 1);
  return place + N - 1;
}
/// PIECE, then VALUE as a JSON number, at PLACE; the end of them.
template <std::size_t N>
[[gnu::always_inline]] inline char* put(char* place, const char (&piece)[N], long long value) {
  // The inner call runs first and returns the place after the piece, which is where the number
  // starts.
  return JsonTextSink::whole_text(put(place, piece), value);
}
/// The most bytes of a unit's object but for its name and its gates: the constant text,
/// 34 figures and 3 reals.
constexpr std::size_t kUnitTextBytes = 640 + 37 * JsonTextSink::kNumberBytes;

// A unit's object in the JSON text itself, the commonest object of a document with units:
// the members of unit() above, in its order, the text past the name written in one stretch
// with each constant piece copied whole. (The document's tests hold the two to the same
// bytes.)
void unit(JsonTextSink& out, const UnitRecord& r) {
  // Being no template, this function wins overload resolution for a JsonTextSink, so file_part
  // calls it without a special case. It has to be declared before file_part, as it is here.
  const UnitFigures& u = r.figures;
  out.begin_object();
  char* p = nullptr;
  if (plain_ascii(u.name)) {
    // The room asked for has to cover all that is written until raw_end, because the copies
    // through p check nothing. The name's length is added since kUnitTextBytes leaves it out; a
    // longer or additional constant piece must still fit in that bound.
    p = put(out.raw_begin(kUnitTextBytes + u.name.size()), R"("name":")");
    p = put(std::copy(u.name.begin(), u.name.end(), p), R"(","kind":")");
  } else {
    // Escapes can make a name longer than its bytes, so it goes through the sink and the raw
    // stretch starts after it. string() writes both quotes, which is why the next piece starts
    // with a comma, while the branch above closes the name's quote itself.
    out.raw_key(R"("name":)");
    out.string(valid_utf8(u.name));
    p = put(out.raw_begin(kUnitTextBytes), R"(,"kind":")");
  }
  const std::string_view kind = unit_kind_entry(u.kind).key;
  p = std::copy(kind.begin(), kind.end(), p);
  // The kind was copied without its closing quote, so both forms of this piece begin with it.
  p = u.generic ? put(p, R"(","generic":true)") : put(p, R"(","generic":false)");
  p = u.separate ? put(p, R"(,"separate":true)") : put(p, R"(,"separate":false)");
  p = put(p, R"(,"first_line":)", u.first_line);
  p = put(p, R"(,"last_line":)", u.last_line);
  p = u.parent ? put(p, R"(,"parent":)", static_cast<long long>(*u.parent)) : put(p, R"(,"parent":null)");
  p = put(p, R"(,"depth":)", u.depth);
  const UnitLines& l = u.lines;
  p = put(p, R"(,"lines":{"all":)", l.all);
  p = put(p, R"(,"code":)", l.code);
  p = put(p, R"(,"comment":)", l.comment);
  p = put(p, R"(,"blank":)", l.blank);
  p = put(p, R"(,"code_and_comment":)", l.code_and_comment);
  p = put(p, R"(},"statements":)", u.statements);
  p = put(p, R"(,"declarations":)", u.declarations);
  p = put(p, R"(,"parameters":)", u.parameters);
  p = put(p, R"(,"max_decision_nesting":)", u.max_decision_nesting);
  p = put(p, R"(,"max_loop_nesting":)", u.max_loop_nesting);
  if (u.complexity) {
    p = put(p, R"(,"complexity":{"statement":)", u.complexity->statement);
    p = put(p, R"(,"short_circuit":)", u.complexity->short_circuit);
    p = put(p, R"(,"cyclomatic":)", u.complexity->cyclomatic);
    // This brace closes the complexity object only; the null branch opens none and so has none to
    // close.
    p = put(p, "}");
  } else {
    p = put(p, R"(,"complexity":null)");
  }
  const UnitHalstead& h = u.halstead;
  p = put(p, R"(,"halstead":{"n1":)", h.distinct_operators);
  p = put(p, R"(,"n2":)", h.distinct_operands);
  p = put(p, R"(,"N1":)", h.operator_occurrences);
  p = put(p, R"(,"N2":)", h.operand_occurrences);
  p = put(p, R"(,"n":)", h.vocabulary);
  p = put(p, R"(,"N":)", h.length);
  p = JsonTextSink::real64_text(put(p, R"(,"V":)"), h.volume);
  p = JsonTextSink::real64_text(put(p, R"(,"D":)"), h.difficulty);
  p = JsonTextSink::real64_text(put(p, R"(,"E":)"), h.effort);
  // Both branches first close the halstead object. Without breaks, the empty array is part of the
  // constant text and the stretch ends with a complete value.
  if (r.gate_breaks.empty()) {
    out.raw_end(put(p, R"(},"gates":[])"));
  } else {
    // Here the stretch ends in a key whose value is still to come, which is what the extra
    // argument marks. The array then follows through the ordinary sink calls, and no comma may
    // come between.
    out.raw_end(put(p, R"(},"gates":)"), true);
    gate_breaks(out, r.gate_breaks);
  }
  out.end_object();
}

template <typename Sink>
void unit_totals(Sink& out, const UnitTotals& t) {
  out.begin_object();
  put_whole(out, "count", t.count);
  out.key("by_kind");
  out.begin_object();
  // Every kind is written, also with a count of 0, so readers find the same keys in each document.
  // by_kind is matched to kUnitKinds by index.
  for (std::size_t k = 0; k < kUnitKinds.size(); ++k) put_whole(out, kUnitKinds[k].key, t.by_kind[k]);
  out.end_object();
  put_whole(out, "executable", t.executable);
  out.key("average_cyclomatic");
  const std::optional<double> average = t.average_cyclomatic();
  // An average that does not exist is null, not 0, and so is the maximum below.
  average ? out.real64(*average) : out.null();
  out.key("max_cyclomatic");
  t.max_cyclomatic() ? out.integer(*t.max_cyclomatic()) : out.null();
  out.key("most_complex");
  out.begin_array();
  for (const ComplexUnit& c : t.most_complex) {
    out.begin_object();
    put_text(out, "path", valid_utf8(c.path));
    put_text(out, "name", valid_utf8(c.name));
    put_word(out, "kind", unit_kind_entry(c.kind).key);
    put_whole(out, "cyclomatic", c.cyclomatic);
    out.end_object();
  }
  out.end_array();
  put_whole(out, "gate_breaks", t.gate_breaks);
  out.end_object();
}

template <typename Sink>
void comments(Sink& out, const CommentFigures& c) {
  out.begin_object();
  put_whole(out, "lines", c.lines);
  put_whole(out, "comment_lines", c.comment_lines);
  put_whole(out, "percent", c.percent);
  put_word(out, "band", key_of(kCommentBandKeys, c.band));
  out.end_object();
}

template <typename Sink>
void nesting(Sink& out, const NestingFigures& n) {
  out.begin_object();
  // The key is written here and the object by constructs(), which operators() uses for its counts
  // in the same way.
  out.key("constructs");
  constructs(out, n.constructs);
  put_whole(out, "max_level", n.max_level);
  put_whole(out, "max_level_line", n.max_level_line);
  out.key("peaks");
  out.begin_array();
  for (int peak : n.peaks) out.integer(peak);
  out.end_array();
  out.end_object();
}

template <typename Sink>
void operators(Sink& out, const OperatorFigures& o) {
  out.begin_object();
  out.key("counts");
  out.begin_object();
  // The operator's symbol itself is the key, and its count is found by the same index, so
  // kOperators and counts must share one order.
  for (std::size_t k = 0; k < kOperators.size(); ++k) put_whole(out, kOperators[k].symbol, o.counts[k]);
  out.end_object();
  out.key("constructs");
  constructs(out, o.constructs);
  put_whole(out, "distinct", o.distinct);
  put_whole(out, "occurrences", o.occurrences);
  out.end_object();
}

template <typename Sink>
void names(Sink& out, const NameFigures& n) {
  out.begin_object();
  out.key("inventory");
  out.begin_array();
  for (const InventoryLine& line : n.inventory) {
    out.begin_object();
    put_text(out, "name", line.name);
    put_word(out, "kind", key_of(kNameKindKeys, line.kind));
    put_whole(out, "references", line.references);
    out.end_object();
  }
  out.end_array();
  put_whole(out, "operands", n.operands);
  put_whole(out, "operand_occurrences", n.operand_occurrences);
  out.end_object();
}

// The name inventory in the JSON text itself, its longest part but for the units: each
// line's object written in one stretch, as unit() does, when its name needs no escape.
void names(JsonTextSink& out, const NameFigures& n) {
  // Raw text goes past the sink's own handling of elements, so this function places its commas and
  // closes its brackets itself. As with unit(), a change to the template above must be repeated
  // here.
  out.raw(R"({"inventory":[)");
  bool first = true;
  for (const InventoryLine& line : n.inventory) {
    const std::string_view kind = key_of(kNameKindKeys, line.kind);
    char* p = nullptr;
    if (plain_ascii(line.name)) {
      // The 64 bytes are for the constant pieces, which take at most 36: 10 up to the name, 10 up
      // to the kind, 15 up to the count and 1 for the brace. The name, the kind and the number are
      // counted beside them.
      p = out.raw_begin(64 + line.name.size() + kind.size() + JsonTextSink::kNumberBytes);
      p = first ? put(p, R"({"name":")") : put(p, R"(,{"name":")");
      p = put(std::copy(line.name.begin(), line.name.end(), p), R"(","kind":")");
    } else {
      // A name that may need escapes goes through the sink, so the opening brace and the key are
      // written apart. No comma follows the brace, and string() adds the name's quotes.
      out.raw(first ? R"({)" : R"(,{)");
      out.raw_key(R"("name":)");
      out.string(line.name);
      p = put(out.raw_begin(64 + kind.size() + JsonTextSink::kNumberBytes), R"(,"kind":")");
    }
    p = std::copy(kind.begin(), kind.end(), p);
    p = put(p, R"(","references":)", line.references);
    out.raw_end(put(p, "}"));
    first = false;
  }
  // The bracket closes the inventory even when it has no lines, which gives "inventory":[] before
  // the two counts.
  char* p = put(out.raw_begin(64 + 2 * JsonTextSink::kNumberBytes), R"(],"operands":)", n.operands);
  p = put(p, R"(,"operand_occurrences":)", n.operand_occurrences);
  out.raw_end(put(p, "}"));
}

template <typename Sink>
void halstead(Sink& out, const HalsteadFigures& h) {
  const HalsteadValues& v = h.values;
  out.begin_object();
  put_whole(out, "n1", v.distinct_operators);
  put_whole(out, "n2", v.distinct_operands);
  put_whole(out, "N1", v.operator_occurrences);
  put_whole(out, "N2", v.operand_occurrences);
  put_whole(out, "n", v.vocabulary);
  // The reals as the derivation computed them: 32-bit values after the Ada 83 one, doubles
  // after the wide one, each in the fewest digits that read back to it.
  const HalsteadReals& r = h.reals;
  // The derivation's precision is chosen once for the file, so all its reals are of one width.
  // Taking the doubles after a 32-bit derivation, or the floats after a wide one, would print
  // digits other than those computed.
  const bool wide = h.double_precision;
  const auto put_real = [&out, wide](std::string_view key, float narrow, double real) {
    out.key(key);
    wide ? out.real64(real) : out.real32(narrow);
  };
  put_real("theoretical_length", v.theoretical_length, r.theoretical_length);
  // N stands between the reals on purpose of order alone: members come out in the order of these
  // calls, and the text format shows that order.
  put_whole(out, "N", v.length);
  put_real("V", v.volume, r.volume);
  put_real("L", v.level, r.level);
  put_real("D", v.difficulty, r.difficulty);
  put_real("E", v.effort, r.effort);
  put_real("difference", v.difference, r.difference);
  put_real("disparity", v.disparity, r.disparity);
  put_word(out, "band", key_of(kDisparityBandKeys, h.band));
  out.end_object();
}

/// The gates' limits: the unit gates' only when the units are measured.
template <typename Sink>
void gate_limits(Sink& out, const Gates& gates, bool units) {
  out.begin_object();
  for (std::size_t k = 0; k < kGates.size(); ++k) {
    // A unit gate is left out altogether when units are not measured, while a gate that could be
    // checked but has no limit is written as null.
    if (kGates[k].per_unit && !units) continue;
    const std::optional<double> limit = gate_limit(gates, static_cast<Gate>(k));
    out.key(kGates[k].name);
    if (!limit) out.null();
    else if (kGates[k].whole_limit) out.integer(static_cast<long long>(*limit));
    else out.real64(*limit);
  }
  out.end_object();
}

template <typename Sink>
void header_part(Sink& out, const SurveyOptions& options) {
  // Writes members only, so an object must be open already: begin_part opens the document's and
  // header_json one of its own.
  put_word(out, "program", kProgramName);
  put_text(out, "version", kProgramVersion);
  put_text(out, "ada", revision_name(options.revision));
  out.key("options");
  out.begin_object();
  out.key("paths");
  out.begin_array();
  // Paths are bytes from outside and need not be UTF-8, so they are cleaned before they become
  // JSON strings.
  for (const std::string& path : options.paths) out.string(valid_utf8(path));
  out.end_array();
  out.key("extensions");
  out.begin_array();
  for (const std::string& extension : options.extensions) out.string(extension);
  out.end_array();
  out.key("gates");
  gate_limits(out, options.gates, options.units);
  out.end_object();
}

template <typename Sink>
void begin_part(Sink& out, const SurveyOptions& options) {
  out.begin_object();
  header_part(out, options);
  out.key("files");
  // The array stays open for the write_file calls that follow; end_part closes it.
  out.begin_array();
}

template <typename Sink>
void file_part(Sink& out, const FileRecord& r) {
  out.begin_object();
  put_text(out, "path", valid_utf8(r.path));
  put_word(out, "outcome", outcome_word(r.outcome).key);
  put_text(out, "message", r.message);
  // From here on an absent section keeps its key with null, so a file that stopped early still has
  // the same members as one analysed to the end.
  if (!put_absent(out, "failure", r.failure)) failure(out, *r.failure);
  out.key("gates");
  gate_breaks(out, r.gate_breaks);
  out.key("compilable");
  r.compilable ? out.boolean(*r.compilable) : out.null();
  if (!put_absent(out, "comments", r.comments)) comments(out, *r.comments);
  if (!put_absent(out, "nesting", r.nesting)) nesting(out, *r.nesting);
  if (!put_absent(out, "operators", r.operators)) operators(out, *r.operators);
  if (!put_absent(out, "names", r.names)) names(out, *r.names);
  if (!put_absent(out, "halstead", r.halstead)) halstead(out, *r.halstead);
  // The order of the test matters, since put_absent writes the key. Units not asked for leave no
  // key at all, units asked for but not had give null, and a file measured without finding any
  // gives an empty array.
  if (r.units_asked && !put_absent(out, "units", r.units)) {
    out.begin_array();
    for (const UnitRecord& u : *r.units) unit(out, u);
    out.end_array();
  }
  out.end_object();
}

template <typename Sink>
void totals_part(Sink& out, const SurveyTotals& totals) {
  out.begin_object();
  put_whole(out, "files", totals.files);
  put_whole(out, "analysed", totals.analysed);
  put_whole(out, "failures", totals.failures);
  put_whole(out, "not_compilable", totals.not_compilable);
  put_whole(out, "no_compilation_unit", totals.no_compilation_unit);
  put_whole(out, "gate_breaks", totals.gate_breaks);
  put_whole(out, "lines", totals.lines);
  put_whole(out, "comment_lines", totals.comment_lines);
  out.key("comment_percent");
  const std::optional<double> percent = totals.comment_percent();
  // A percentage that cannot be worked out is null, which keeps it apart from a true 0.
  percent ? out.real64(*percent) : out.null();
  put_whole(out, "operator_occurrences", totals.operator_occurrences);
  // Without unit totals the key is left out, not null, unlike the percentage above.
  if (totals.units) {
    out.key("units");
    unit_totals(out, *totals.units);
  }
  out.end_object();
}

template <typename Sink>
void end_part(Sink& out, const SurveyTotals& totals) {
  // Closes the files array that begin_part left open; the object closed at the end is the document
  // itself.
  out.end_array();
  out.key("totals");
  totals_part(out, totals);
  out.end_object();
}

}  // namespace

// Each part is one template, made for any sink and, so that the JSON format's calls are
// direct, for the text sink itself.
void write_header(DocumentSink& out, const SurveyOptions& options) { header_part(out, options); }
void write_header(JsonTextSink& out, const SurveyOptions& options) { header_part(out, options); }
void begin_document(DocumentSink& out, const SurveyOptions& options) { begin_part(out, options); }
void begin_document(JsonTextSink& out, const SurveyOptions& options) { begin_part(out, options); }
void write_file(DocumentSink& out, const FileRecord& record) { file_part(out, record); }
void write_file(JsonTextSink& out, const FileRecord& record) { file_part(out, record); }
void write_totals(DocumentSink& out, const SurveyTotals& totals) { totals_part(out, totals); }
void write_totals(JsonTextSink& out, const SurveyTotals& totals) { totals_part(out, totals); }
void end_document(DocumentSink& out, const SurveyTotals& totals) { end_part(out, totals); }
void end_document(JsonTextSink& out, const SurveyTotals& totals) { end_part(out, totals); }

json header_json(const SurveyOptions& options) {
  JsonTreeSink tree;
  // write_header gives bare members, so the object is made around them here. write_file and
  // write_totals bring their own, and another one around them would be wrong.
  tree.begin_object();
  write_header(tree, options);
  tree.end_object();
  return tree.take();
}

json file_json(const FileRecord& record) {
  JsonTreeSink tree;
  write_file(tree, record);
  return tree.take();
}

json totals_json(const SurveyTotals& totals) {
  JsonTreeSink tree;
  write_totals(tree, totals);
  return tree.take();
}

std::string_view construct_key(ConstructKind kind) { return construct_word(kind).key; }

std::string_view disparity_band_key(DisparityBand band) { return key_of(kDisparityBandKeys, band); }

// Widening a float is exact, so json_text can later tell that the value came from 32 bits and
// print it short.
json json_float(float value) { return static_cast<double>(value); }

std::string json_text(const json& value) {
  switch (value.type()) {
    case json::value_t::number_float: {
      const double number = value.get<double>();
      // JSON has no infinity and no NaN, so either becomes null.
      if (!std::isfinite(number)) return "null";
      char text[32];
      const float single = static_cast<float>(number);
      // A double that a float holds exactly is printed as the float, so 0.1f stored as
      // 0.10000000149011612 comes out as 0.1. The double 0.1 is not equal to its float and is
      // printed with the digits of a double. The longest shortest form of a double has 24
      // characters, so 32 are enough.
      const std::to_chars_result printed = static_cast<double>(single) == number
                                               ? std::to_chars(text, text + sizeof text, single)
                                               : std::to_chars(text, text + sizeof text, number);
      return std::string(text, printed.ptr);
    }
    case json::value_t::array: {
      std::string text = "[";
      for (const json& element : value) {
        // Text longer than the opening bracket means an element has been written, as no element is
        // empty text. The object case below works in the same way.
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
      // dump throws on a string that is not valid UTF-8, so text from outside must be cleaned
      // before it enters the tree.
      return value.dump();  // null, true, false, whole numbers and strings (valid UTF-8)
  }
}

}  // namespace lodestar::survey
