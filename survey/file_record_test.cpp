/*
 * Checks rows made from small Ada sources analysed in memory: one that prints every report,
 * several that stop at different stages, one that was not analysed, and one whose units are filled
 * in by hand. Most tests go through row(), which fixes the index and path so that only the source
 * and gates vary.
 */
#include "survey/file_record.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace lodestar::survey {
namespace {

/// A library procedure P whose statements are BODY.
std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// The row of SOURCE analysed in memory.
FileRecord row(const std::string& source, const Gates& gates = {}) {
  // The row's path differs from the name given to the analysis, so a test can tell that it comes
  // from the argument. The result is a temporary, so this takes the overload that moves the units.
  return make_record(7, "src/p.ada", analyse_bytes(source, "p.ada"), gates);
}

const std::string kNested = "-- two ifs, one inside the other\n" +
                            procedure("  if X > 1 then\n    if Y then\n      X := X + 1;\n    end if;\n  end if;\n");

// A file whose reports all print has every section, with the reports' figures.
TEST(FileRecord, KeepsWhatEachReportShows) {
  const FileRecord r = row(kNested);
  EXPECT_EQ(r.index, 7u);
  EXPECT_EQ(r.path, "src/p.ada");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.message, "ok");
  EXPECT_EQ(r.compilable, true);
  // The lines below dereference these optionals, so the test must stop here if one is empty.
  ASSERT_TRUE(r.comments && r.nesting && r.operators && r.names && r.halstead);
  EXPECT_EQ(r.comments->lines, 9);
  EXPECT_EQ(r.comments->comment_lines, 1);
  EXPECT_EQ(r.comments->percent, 12);  // 1 / 9 * 100 + 0.5
  EXPECT_EQ(r.comments->band, CommentBand::LOW);
  // The first slot holds the if statements, two in kNested; the source has none of the other
  // constructs.
  EXPECT_EQ(r.nesting->constructs, (std::array<std::int64_t, 5>{2, 0, 0, 0, 0}));
  EXPECT_EQ(r.nesting->max_level, 2);
  EXPECT_EQ(r.nesting->max_level_line, 5);
  EXPECT_EQ(r.nesting->peaks, (std::vector<std::int64_t>{0, 1}));
  // The subtraction gives the index of the last operator's count, since the counts start at
  // kFirstOperator.
  EXPECT_EQ(r.operators->counts[kLastOperator - kFirstOperator], 1);  // ":="
  EXPECT_EQ(r.operators->distinct, 4);     // := + > and the if construct
  EXPECT_EQ(r.operators->occurrences, 5);  // ...the if twice
  // The unit names first, then the data names: constants before globals, each kind in
  // table order (X and Y first met in the statements are globals).
  const std::vector<std::tuple<std::string, NameKind, int>> inventory = {
      {"P", NameKind::PROCEDURE, 1}, {"1", NameKind::CONSTANT, 2}, {"X", NameKind::GLOBAL, 3}, {"Y", NameKind::GLOBAL, 1}};
  ASSERT_EQ(r.names->inventory.size(), inventory.size());
  for (std::size_t k = 0; k < inventory.size(); ++k) {
    EXPECT_EQ(r.names->inventory[k].name, std::get<0>(inventory[k]));
    EXPECT_EQ(r.names->inventory[k].kind, std::get<1>(inventory[k]));
    // X is referenced three times: in the outer condition, as the target of the assignment and in
    // the sum. The literal 1 appears twice, in the condition and in the sum.
    EXPECT_EQ(r.names->inventory[k].references, std::get<2>(inventory[k]));
  }
  EXPECT_EQ(r.names->operands, 3);
  EXPECT_EQ(r.names->operand_occurrences, 4);
  EXPECT_EQ(r.halstead->values.distinct_operators, 4);
  EXPECT_EQ(r.halstead->values.distinct_operands, 2);
  EXPECT_EQ(r.halstead->values.operator_occurrences, 5);
  EXPECT_EQ(r.halstead->values.operand_occurrences, 4);
  // Vocabulary is 4 distinct operators + 2 distinct operands = 6; length is 5 + 4 = 9 occurrences.
  EXPECT_EQ(r.halstead->values.vocabulary, 6);
  EXPECT_EQ(r.halstead->values.length, 9);
  EXPECT_TRUE(r.gate_breaks.empty());
}

/// A source, how its analysis ends, and which sections its row holds.
struct EndingCase {
  const char* what;
  std::string source;
  const char* message;
  // Empty when no failure is expected; line and report are then not compared.
  std::optional<FailureKind> kind;
  std::optional<int> line;
  std::optional<Report> report;
  std::optional<bool> compilable;
  // The comments flag also stands for the nesting section, which is present or absent with it.
  bool comments, operators, names, halstead;
};

// A failure keeps the sections of the reports printed before it, and says where it happened.
TEST(FileRecord, KeepsTheReportsPrintedBeforeAFailure) {
  // 1 + 50 = 51 characters. This name gets through the analysis and fails only while the unit
  // names print, so the comments and operators are kept and the inventories are not.
  const std::string long_name = "P" + std::string(50, 'q');
  const std::vector<EndingCase> cases = {
      {"an empty file", "", "Attempting to parse a non_compilable program", {}, {}, {}, false, true, true, true, true},
      {"a syntax failure", procedure("  if X then\n    null;\n  end;\n"), "Incomplete If statement at line number 5",
       FailureKind::PARSER_ERROR, 5, {}, {}, false, false, false, false},
      {"a scanner failure", "procedure $\n", "Error occured", FailureKind::ILLEGAL_CHARACTER, {}, {}, {}, false, false,
       false, false},
      {"a unit name of 51 characters", "procedure " + long_name + " is\nbegin\n  null;\nend " + long_name + ";\n",
       "Constraint error occured at line 4", FailureKind::CONSTRAINT_ERROR, 4, Report::UNIT_NAMES, true, true, true,
       false, false},
      {"a Halstead level of 0", procedure("  X := X;\n"), "Constraint error occured at line 4",
       FailureKind::CONSTRAINT_ERROR, 4, Report::HALSTEAD, true, true, true, true, false},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FileRecord r = row(c.source);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.ok(), !c.kind);
    EXPECT_EQ(r.compilable, c.compilable);
    EXPECT_EQ(r.comments.has_value(), c.comments);
    EXPECT_EQ(r.nesting.has_value(), c.comments);
    EXPECT_EQ(r.operators.has_value(), c.operators);
    EXPECT_EQ(r.names.has_value(), c.names);
    EXPECT_EQ(r.halstead.has_value(), c.halstead);
    // A row without a failure, such as the empty file's, has nothing to dereference below.
    if (!c.kind) continue;
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->kind, c.kind);
    // An empty line is an expectation too: the illegal character's message names no line, so the
    // row must hold none.
    EXPECT_EQ(r.failure->line, c.line);
    EXPECT_EQ(r.failure->report, c.report);
    EXPECT_EQ(r.failure->construct, c.kind == FailureKind::PARSER_ERROR ? "If statement" : "");
  }
}

TEST(FileRecord, AFileThatCannotBeReadIsAUseError) {
  const FileRecord r = failure_record(3, "tree/pipe.ada");
  EXPECT_EQ(r.message, "Use error occured at line 0");
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->kind, FailureKind::USE_ERROR);
  EXPECT_EQ(r.failure->line, 0);
  // Each optional is tested for presence, not value, so a compilable holding false would fail here
  // as well.
  EXPECT_FALSE(r.compilable || r.comments || r.operators || r.names || r.halstead);
}

// The engine's units are copied into the row only when --units asked for them, unit for unit.
TEST(FileRecord, KeepsTheUnitsWhenAsked) {
  AnalysisResult result = analyse_bytes(procedure("  null;\n"), "p.ada");
  UnitFigures unit;
  unit.name = "P";
  unit.kind = UnitKind::PROCEDURE_BODY;
  unit.complexity = UnitComplexity{1, 0, 1};
  // Two copies of one unit, set by hand so that the test does not depend on what the engine
  // counts.
  result.units = FileUnits{{unit, unit}, {}};
  // A named result selects the copying overload, which leaves its units in place for the next
  // call.
  const FileRecord without = make_record(0, "p.ada", result, {});
  EXPECT_FALSE(without.units_asked);
  EXPECT_FALSE(without.units);
  const FileRecord with = make_record(0, "p.ada", result, {}, true);
  EXPECT_TRUE(with.units_asked);
  ASSERT_TRUE(with.units);
  ASSERT_EQ(with.units->size(), 2u);
  EXPECT_EQ((*with.units)[1].figures.name, "P");
  EXPECT_EQ((*with.units)[1].figures.complexity->cyclomatic, 1);
  // With the units gone, the row must still record that they were asked for.
  result.units.reset();
  const FileRecord none = make_record(0, "p.ada", result, {}, true);
  EXPECT_TRUE(none.units_asked);
  EXPECT_FALSE(none.units);
}

}  // namespace
}  // namespace lodestar::survey
