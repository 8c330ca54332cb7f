#include "survey/survey_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "survey/units_test_support.h"

namespace lodestar::survey {
namespace {

/// A library procedure P whose statements are BODY.
std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// The row of SOURCE analysed in memory.
FileRecord row(const std::string& source, const Gates& gates = {}) {
  return make_record(7, "src/p.ada", analyse_bytes(source, "p.ada"), gates);
}

const std::string kNested = "-- two ifs, one inside the other\n" +
                            procedure("  if X > 1 then\n    if Y then\n      X := X + 1;\n    end if;\n  end if;\n");

TEST(SurveyTotals, CountTheAnalysedFiles) {
  SurveyTotals totals;
  EXPECT_EQ(totals.comment_percent(), std::nullopt);
  totals.add(row(kNested));                                 // 9 lines, 1 comment
  totals.add(row("-- a\n-- b\n" + procedure("  null;\n")));  // 6 lines, 2 comments
  totals.add(row(procedure("  if X then\n  end;\n")));      // a failure: not counted in
  totals.add(row(kNested, {1, {}, {}, {}}));                // a gate break still counts in
  EXPECT_EQ(totals.files, 4);
  EXPECT_EQ(totals.analysed, 3);
  EXPECT_EQ(totals.failures, 1);
  EXPECT_EQ(totals.gate_breaks, 1);
  EXPECT_EQ(totals.lines, 24);
  EXPECT_EQ(totals.comment_lines, 4);
  EXPECT_EQ(totals.operator_occurrences, 10);
  EXPECT_EQ(totals.comment_percent(), 16.7);  // 4 / 24 = 16.66...
}

// Each outcome is counted apart; only the analysed files add their lines, and only a failure,
// a file that is not compilable or a gate broken fails the run.
TEST(SurveyTotals, CountEachOutcomeApart) {
  SurveyTotals totals;
  totals.add(row(kNested));
  EXPECT_TRUE(totals.passed());
  FileRecord none = row(procedure("  null;\n"));
  none.outcome = Outcome::NO_COMPILATION_UNIT;
  totals.add(none);
  EXPECT_TRUE(totals.passed());
  totals.add(row("-- a licence\n-- of two lines\npragma Style_Checks (Off);\n" + procedure("  null;\n")));
  EXPECT_FALSE(totals.passed());
  EXPECT_EQ(totals.files, 3);
  EXPECT_EQ(totals.analysed, 1);
  EXPECT_EQ(totals.failures, 0);
  EXPECT_EQ(totals.not_compilable, 1);
  EXPECT_EQ(totals.no_compilation_unit, 1);
  EXPECT_EQ(totals.lines, 9);  // kNested's alone
  EXPECT_EQ(totals.comment_lines, 1);

  SurveyTotals failed;
  failed.add(row(procedure("  if X then\n  end;\n")));
  EXPECT_FALSE(failed.passed());
  SurveyTotals broken;
  broken.add(row(kNested, {1, {}, {}, {}}));
  EXPECT_FALSE(broken.passed());
}

// ROW as a worker leaves it once its text is made: with its units' totals and no units.
FileRecord carrying_own_totals(FileRecord row) {
  keep_text_and_totals(row);
  return row;
}

// The units add up by kind; the average and maximum cyclomatic complexity are over the
// executable bodies only; rows without --units leave the units' totals out.
TEST(SurveyTotals, UnitsAddUpByKind) {
  SurveyTotals plain;
  plain.add(row(kNested));
  EXPECT_FALSE(plain.units);

  SurveyTotals totals;
  Gates gates;
  gates.max_cyclomatic = 10;
  totals.add(testing::row_with_units(0, "a.adb", testing::outer_units(), gates));
  totals.add(testing::row_with_units(1, "b.adb", std::nullopt));  // asked, but no unit figures
  ASSERT_TRUE(totals.units);
  const UnitTotals& u = *totals.units;
  EXPECT_EQ(u.count, 4);
  EXPECT_EQ(u.by_kind[static_cast<std::size_t>(UnitKind::PACKAGE_BODY)], 1);
  EXPECT_EQ(u.by_kind[static_cast<std::size_t>(UnitKind::TASK_TYPE)], 1);
  EXPECT_EQ(u.by_kind[static_cast<std::size_t>(UnitKind::PACKAGE)], 0);
  EXPECT_EQ(u.executable, 3);
  EXPECT_EQ(u.average_cyclomatic(), 5.3);  // (1 + 12 + 3) / 3 = 5.33...
  EXPECT_EQ(u.max_cyclomatic(), 12);
  EXPECT_EQ(u.gate_breaks, 1);
  EXPECT_EQ(totals.gate_breaks, 1);  // the file of the unit past the gate
  EXPECT_FALSE(totals.passed());

  SurveyTotals carried;
  carried.add(carrying_own_totals(testing::row_with_units(0, "a.adb", testing::outer_units(), gates)));
  carried.add(carrying_own_totals(testing::row_with_units(1, "b.adb", std::nullopt)));
  ASSERT_TRUE(carried.units);
  EXPECT_EQ(carried.units->count, u.count);
  EXPECT_EQ(carried.units->by_kind, u.by_kind);
  EXPECT_EQ(carried.units->executable, u.executable);
  EXPECT_EQ(carried.units->cyclomatic_sum, u.cyclomatic_sum);
  EXPECT_EQ(carried.units->gate_breaks, u.gate_breaks);
  EXPECT_EQ(carried.units->max_cyclomatic(), 12);

  SurveyTotals empty;
  empty.add(testing::row_with_units(0, "c.adb", FileUnits{}));
  EXPECT_EQ(empty.units->average_cyclomatic(), std::nullopt);
  EXPECT_EQ(empty.units->max_cyclomatic(), std::nullopt);
  EXPECT_TRUE(empty.passed());
}

// The ten most complex units, highest first; units as complex as each other stay in walk
// order, file by file and unit by unit, and the eleventh of a tie is left out. The same
// comes of rows that carry their own units' totals and no units, as a worker leaves a row
// once its text is made.
TEST(SurveyTotals, KeepTheTenMostComplexInOrder) {
  const std::vector<std::vector<std::int64_t>> files = {{4, 9, 1}, {9, 2, 7, 9}, {4, 4, 12, 4}, {4, 4, 4, 9}};
  for (const bool carried : {false, true}) {
    SurveyTotals totals;
    for (std::size_t f = 0; f < files.size(); ++f) {
      FileUnits units;
      for (std::size_t k = 0; k < files[f].size(); ++k)
        units.units.push_back(testing::unit("U" + std::to_string(k), UnitKind::PROCEDURE_BODY, 0, std::nullopt, 1, 2, 1,
                                            0, files[f][k]));
      units.units.push_back(testing::unit("Spec", UnitKind::PROCEDURE, 0, std::nullopt, 1, 1, 1, 0, std::nullopt));
      FileRecord row = testing::row_with_units(f, "f" + std::to_string(f), units);
      totals.add(carried ? carrying_own_totals(std::move(row)) : row);
    }
    std::vector<std::string> most;
    for (const ComplexUnit& c : totals.units->most_complex)
      most.push_back(c.path + ":" + c.name + "=" + std::to_string(c.cyclomatic));
    EXPECT_EQ(most, (std::vector<std::string>{"f2:U2=12", "f0:U1=9", "f1:U0=9", "f1:U3=9", "f3:U3=9", "f1:U2=7",
                                              "f0:U0=4", "f2:U0=4", "f2:U1=4", "f2:U3=4"}))
        << "carried " << carried;
    EXPECT_EQ(totals.units->count, 19);
    EXPECT_EQ(totals.units->by_kind[static_cast<std::size_t>(UnitKind::PROCEDURE)], 4);
    EXPECT_EQ(totals.units->executable, 15);
    EXPECT_EQ(totals.units->average_cyclomatic(), 5.7);  // 86 / 15 = 5.73...
  }
}

}  // namespace
}  // namespace lodestar::survey
