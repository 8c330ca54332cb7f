/*
 * Runs small Ada sources, written inline or built in loops, through analyse_modern and checks the
 * tally that comes back. The sources cover failures, files without a unit, nesting depth and sheer
 * size. Each call returns a tally of its own, so the cases share no state and can run in any
 * order.
 */
#include "analyzer/modern/modern_analysis.h"

#include <gtest/gtest.h>

#include <string>

namespace lodestar::modern {
namespace {

TEST(ModernAnalysis, FailuresNameTheConstructAndLine) {
  struct Case {
    const char* source;
    Revision revision;
    Outcome outcome;
    const char* notice;
  };
  const Case cases[] = {
      {"procedure P is\nbegin\n   null\nend P;\n", Revision::ADA_2022, Outcome::INCOMPLETE,
       "Incomplete Simple statement at line number 4"},
      {"package P is\nend Q;\n", Revision::ADA_2022, Outcome::INCOMPLETE, "Incomplete Package tail end at line number 2"},
      {"procedure P is\nbegin\n  X := (if A then B else C);\nend P;\n", Revision::ADA_2005, Outcome::INCOMPLETE,
       "Incomplete If expression at line number 3"},
      {"procedure P is\nbegin\n  X := [1];\nend P;\n", Revision::ADA_2012, Outcome::MALFORMED_TOKEN,
       "Incomplete Token at line number 3"},
      {"procedure P is begin null; end P;\nX", Revision::ADA_2022, Outcome::INCOMPLETE,
       "Incomplete Compilation at line number 2"},
      {"with A;\n", Revision::ADA_95, Outcome::INCOMPLETE, "Incomplete Context clause at line number 1"},
  };
  for (const Case& c : cases) {
    const ModernTally t = analyse_modern(c.source, c.revision);
    EXPECT_EQ(t.outcome, c.outcome) << c.source;
    EXPECT_EQ(t.failure_notice(), c.notice) << c.source;
    EXPECT_FALSE(t.read_to_the_end());
  }
}

TEST(ModernAnalysis, PragmasAloneAndEmptySources) {
  const ModernTally nobody = analyse_modern("pragma No_Body;\n", Revision::ADA_2022);
  EXPECT_EQ(nobody.outcome, Outcome::ONLY_PRAGMAS);
  EXPECT_TRUE(nobody.only_pragmas && !nobody.compilable && nobody.read_to_the_end());
  const ModernTally empty = analyse_modern("-- nothing\n", Revision::ADA_2022);
  EXPECT_EQ(empty.outcome, Outcome::NO_UNIT);
  EXPECT_EQ(empty.comment_lines, 1);
  // NO_UNIT is not a failure, so no construct or line is recorded, although read_to_the_end() is
  // false for it too.
  EXPECT_FALSE(empty.failure);
}

TEST(ModernAnalysis, DeepNestingFailsCleanly) {
  std::string deep = "procedure P is begin X := ";
  // Each parenthesis holds two depth guards, one in expression() and one in primary(), so 5000 of
  // them ask for at least 10000 levels.
  for (int k = 0; k < 5000; ++k) deep += "(";
  deep += "1";
  for (int k = 0; k < 5000; ++k) deep += ")";
  deep += "; end P;";
  const ModernTally t = analyse_modern(deep, Revision::ADA_2022);
  EXPECT_EQ(t.outcome, Outcome::TOO_DEEP);
  // A real source's nesting is far from the guard.
  std::string nested = "procedure P is begin\n";
  for (int k = 0; k < 60; ++k) nested += "if A then\n";
  nested += "null;\n";
  for (int k = 0; k < 60; ++k) nested += "end if;\n";
  nested += "end P;\n";
  const ModernTally n = analyse_modern(nested, Revision::ADA_2022);
  ASSERT_EQ(n.outcome, Outcome::OK);
  EXPECT_EQ(n.store.max_nesting_level(), 60);
  EXPECT_EQ(n.store.max_nesting_line(), 61);
  EXPECT_EQ(n.store.peak_count(60), 1);
}

TEST(ModernAnalysis, NoFixedCapacities) {
  // More names than the Ada 83 table holds, longer than its tokens, on more lines than its counter.
  std::string source = "package P is\n";
  const std::string long_name(300, 'N');
  for (int k = 0; k < 40000; ++k) source += long_name + std::to_string(k) + " : Integer;\n";
  source += "end P;\n";
  const ModernTally t = analyse_modern(source, Revision::ADA_95);
  ASSERT_EQ(t.outcome, Outcome::OK);
  EXPECT_EQ(t.lines, 40002);
  EXPECT_EQ(t.store.names().size(), 40002u);  // P, the 40,000 names, Integer
  EXPECT_EQ(t.store.names()[2].text, "Integer");
  // Integer comes third, after P and the first long name; of its 40000 uses the first enters the
  // name and the other 39999 count as references.
  EXPECT_EQ(t.store.names()[2].references, 39999);
}

}  // namespace
}  // namespace lodestar::modern
