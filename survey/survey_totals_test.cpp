#include "survey/survey_totals.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace lodestar::survey
