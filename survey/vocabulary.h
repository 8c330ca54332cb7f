#pragma once
// The survey's vocabularies, one constant table each: how the document, the table, the CSV
// and the page name the operators, the decision constructs, the outcomes of a file, the
// reports, the name kinds and the assessment bands. Each table is indexed by the engine's
// own order (element code, construct kind, band), so a name is found without a search.

#include <array>
#include <string_view>

#include "analyzer/engine/analysis.h"
#include "analyzer/engine/failure_text.h"
#include "analyzer/metrics/comment_report.h"
#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/metric_store.h"
#include "analyzer/metrics/report_figures.h"
#include "analyzer/scanner/reserved_words.h"

namespace lodestar::survey {

/// One operator's names.
struct OperatorWord {
  std::string_view symbol;  ///< as written in Ada, and its key in the document ("*")
  std::string_view label;   ///< the operator report's row label ("Multiplication '*'")
  std::string_view key;     ///< its CSV column ("multiply")
};

/// The operators, in element code order (61 "and" .. 80 ":=").
inline constexpr std::array<OperatorWord, kOperatorCount> kOperators = {{
    {"and", "Boolean 'AND'", "and"},
    {"or", "Boolean 'OR'", "or"},
    {"not", "Boolean 'NOT'", "not"},
    {"xor", "Boolean 'XOR'", "xor"},
    {"mod", "Modulus 'MOD'", "mod"},
    {"rem", "Remainder 'REM'", "rem"},
    {"abs", "Absolute Value 'ABS'", "abs"},
    {"*", "Multiplication '*'", "multiply"},
    {"/", "Division '/'", "divide"},
    {"**", "Exponentiation '**'", "exponent"},
    {"+", "Addition '+'", "add"},
    {"-", "Subtraction '-'", "subtract"},
    {"&", "Catenation '&'", "catenate"},
    {"=", "Equality '='", "equal"},
    {"/=", "Inequality '/='", "not_equal"},
    {"<", "Less Than '<'", "less"},
    {"<=", "Less Than Equals '<='", "less_equal"},
    {">", "Greater Than '>'", "greater"},
    {">=", "Greater Than Equals '>='", "greater_equal"},
    {":=", "Assignment ':='", "assign"},
}};

/// The names of operator element CODE (kFirstOperator..kLastOperator).
constexpr const OperatorWord& operator_word(int code) { return kOperators[static_cast<std::size_t>(code - kFirstOperator)]; }

/// One decision construct's names.
struct ConstructWord {
  std::string_view label;   ///< the nesting screen's row label ("IF construct")
  std::string_view key;     ///< its key in the document ("if")
  std::string_view column;  ///< its CSV column ("if_construct")
};

/// The decision constructs, in construct order.
inline constexpr std::array<ConstructWord, kConstructKinds> kConstructs = {{
    {"IF construct", "if", "if_construct"},
    {"LOOP construct", "loop", "loop_construct"},
    {"WHILE construct", "while", "while_construct"},
    {"FOR construct", "for", "for_construct"},
    {"CASE construct", "case", "case_construct"},
}};

/// The names of construct KIND.
constexpr const ConstructWord& construct_word(ConstructKind kind) { return kConstructs[static_cast<std::size_t>(kind)]; }

/// How the survey of one file ended.
enum class Outcome {
  OK,                   ///< every report printed
  FAILURE,              ///< the run ended with a failure message
  NOT_COMPILABLE,       ///< no compilation unit at the start of the file: the figures are of nothing
  NO_COMPILATION_UNIT,  ///< only pragmas, which is legal in the later revisions: nothing to measure
};

/// One outcome's names.
struct OutcomeWord {
  std::string_view key;   ///< the document's and the CSV's "outcome" ("not_compilable")
  std::string_view text;  ///< the table's and the page's words for it ("not compilable")
};

/// The outcomes, in Outcome order.
inline constexpr std::array<OutcomeWord, 4> kOutcomes = {{
    {"ok", "ok"},
    {"failure", "failure"},
    {"not_compilable", "not compilable"},
    {"no_compilation_unit", "no compilation unit"},
}};

/// The names of OUTCOME.
constexpr const OutcomeWord& outcome_word(Outcome outcome) { return kOutcomes[static_cast<std::size_t>(outcome)]; }

/// The message of a file that is not compilable: the notice lodestar_gauge shows for it.
inline constexpr std::string_view kNotCompilableMessage = kNotCompilableNotice;

/// The keys of the comment bands, indexed by CommentBand.
inline constexpr std::array<std::string_view, 4> kCommentBandKeys = {"extremely_high", "fairly_high", "reasonable", "low"};
/// The keys of the disparity bands, indexed by DisparityBand.
inline constexpr std::array<std::string_view, 4> kDisparityBandKeys = {"very_large_positive", "small_positive",
                                                                       "small_negative", "large_negative"};
/// The keys of the reports, indexed by Report.
inline constexpr std::array<std::string_view, kReportCount> kReportKeys = {
    "comments", "operators", "unit_names", "data_names", "tasks_and_blocks", "halstead"};
/// The keys of the name kinds, indexed by NameKind.
inline constexpr std::array<std::string_view, 8> kNameKindKeys = {"package", "procedure", "function", "task",
                                                                  "block",   "variable",  "constant", "global"};
/// The kind the document gives a failure of no named kind.
inline constexpr std::string_view kOtherFailureKind = "OTHER";

/// The key of ENTRY in TABLE, a table indexed by an enumeration.
template <std::size_t N, typename Enum>
constexpr std::string_view key_of(const std::array<std::string_view, N>& table, Enum entry) {
  return table[static_cast<std::size_t>(entry)];
}

}  // namespace lodestar::survey
