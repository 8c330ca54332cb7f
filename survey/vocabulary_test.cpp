#include "survey/vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analyzer/metrics/operator_report.h"
#include "survey/columns.h"
#include "survey/formats.h"
#include "survey/gate.h"

namespace lodestar::survey {
namespace {

/// Whether the names TAKE gives for the entries of TABLE are all different.
template <typename Table, typename Take>
bool all_different(const Table& table, Take take) {
  std::set<std::string> seen;
  for (const auto& entry : table)
    if (!seen.insert(std::string(take(entry))).second) return false;
  return true;
}

// The survey's names of the operators and constructs are the engine's: the symbol the scanner
// reads and the label the report prints; every key is different.
TEST(Vocabulary, OperatorsAndConstructsAreTheEnginesOwn) {
  for (int code = kFirstOperator; code <= kLastOperator; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(operator_word(code).symbol, symbol_entry(code));
    EXPECT_EQ(operator_word(code).label, operator_label(code));
  }
  for (std::size_t k = 0; k < kConstructs.size(); ++k) {
    const auto kind = static_cast<ConstructKind>(k);
    // The operator report pads its labels; the words are the nesting screen's.
    std::string padded(construct_label(kind));
    std::string words;
    for (char c : padded)
      if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    EXPECT_EQ(construct_word(kind).label, words);
    EXPECT_EQ(construct_word(kind).column, std::string(construct_word(kind).key) + "_construct");
  }
  EXPECT_TRUE(all_different(kOperators, [](const OperatorWord& w) { return w.symbol; }));
  EXPECT_TRUE(all_different(kOperators, [](const OperatorWord& w) { return w.key; }));
  EXPECT_TRUE(all_different(kConstructs, [](const ConstructWord& w) { return w.key; }));
}

// Each gate reads a figure column (a unit gate a unit column), names its option after
// itself, and compares one way.
TEST(Vocabulary, GatesReadTheirColumns) {
  for (const GateWord& gate : kGates) {
    SCOPED_TRACE(gate.name);
    if (gate.per_unit) {
      const UnitColumn* figure = unit_column_by_key(gate.figure);
      ASSERT_NE(figure, nullptr);
      EXPECT_EQ(figure->kind, ColumnKind::WHOLE);
      EXPECT_TRUE(gate.whole_limit);
    } else {
      const Column* figure = column_by_key(gate.figure);
      ASSERT_NE(figure, nullptr);
      EXPECT_NE(figure->kind, ColumnKind::TEXT);
    }
    std::string option = "--" + std::string(gate.name);
    for (char& c : option)
      if (c == '_') c = '-';
    EXPECT_EQ(gate.option, option);
    EXPECT_EQ(gate.comparison, gate.name.starts_with("min_") ? "<" : ">");
  }
  Gates gates;
  gates.max_nesting = 3;
  gates.max_effort = 0.5;
  EXPECT_EQ(gate_limit(gates, Gate::MAX_NESTING), 3.0);
  EXPECT_EQ(gate_limit(gates, Gate::MIN_COMMENT_PERCENT), std::nullopt);
  EXPECT_TRUE(breaks(Gate::MAX_NESTING, 4, 3));
  EXPECT_FALSE(breaks(Gate::MAX_NESTING, 3, 3));  // at the limit passes
  EXPECT_TRUE(breaks(Gate::MIN_COMMENT_PERCENT, 9, 10));
  EXPECT_FALSE(breaks(Gate::MIN_COMMENT_PERCENT, 10, 10));
  EXPECT_FALSE(gates.on_units());
  gates.max_parameters = 0;
  EXPECT_TRUE(gates.on_units());
  EXPECT_EQ(gate_limit(gates, Gate::MAX_PARAMETERS), 0.0);
  EXPECT_EQ(gate_limit(gates, Gate::MAX_CYCLOMATIC), std::nullopt);
}

// The columns: every name different in each format, in ColumnId order; the table has 14.
TEST(Vocabulary, ColumnsHaveOneNameEach) {
  EXPECT_TRUE(all_different(kColumns, [](const Column& c) { return c.key; }));
  EXPECT_TRUE(all_different(kColumns, [](const Column& c) { return c.csv; }));
  std::size_t in_table = 0;
  for (const Column& c : kColumns) {
    EXPECT_EQ(c.kind == ColumnKind::TEXT, c.figure == nullptr) << c.key;
    EXPECT_EQ(c.heading.empty(), c.label.empty()) << c.key;  // the table and the page show the same columns
    if (!c.heading.empty()) ++in_table;
  }
  EXPECT_EQ(in_table, 14u);
  EXPECT_EQ(column(ColumnId::NESTING).csv, "max_nesting");
  EXPECT_EQ(column_by_key("nosuch"), nullptr);
}

// The registry of formats: the command line's names, the default first, a help line each.
TEST(Vocabulary, FormatsAreOneRegistry) {
  const std::string_view names[] = {"table", "csv", "json", "html"};
  ASSERT_EQ(kFormats.size(), std::size(names));
  for (std::size_t k = 0; k < kFormats.size(); ++k) {
    EXPECT_EQ(kFormats[k].name, names[k]);
    EXPECT_EQ(static_cast<std::size_t>(kFormats[k].format), k);
    EXPECT_EQ(find_format(kFormats[k].name), kFormats[k].format);
  }
  EXPECT_EQ(find_format("xml"), std::nullopt);
  EXPECT_EQ(format_entry(Format::CSV).extension, ".csv");
  EXPECT_EQ(format_names_text(), "table (default), csv, json or html");
  const std::string help = formats_help();
  EXPECT_EQ(help.rfind("  table  aligned columns", 0), 0u) << help;
  EXPECT_NE(help.find("\n  html   one self-contained page"), std::string::npos) << help;
}

// Each outcome has its own key and words.
TEST(Vocabulary, Outcomes) {
  EXPECT_TRUE(all_different(kOutcomes, [](const OutcomeWord& w) { return w.key; }));
  EXPECT_EQ(outcome_word(Outcome::NOT_COMPILABLE).key, "not_compilable");
  EXPECT_EQ(outcome_word(Outcome::NOT_COMPILABLE).text, "not compilable");
  EXPECT_EQ(outcome_word(Outcome::NO_COMPILATION_UNIT).key, "no_compilation_unit");
}

}  // namespace
}  // namespace lodestar::survey
