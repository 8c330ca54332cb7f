// The token test, the failure message and the depth guard, and the worked examples that
// show every notification the store receives for a small procedure.

#include "analyzer/parser/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/parser/parser_test_support.h"

namespace lodestar {
namespace {

using testing::in_body;
using testing::incomplete;
using testing::ParseRun;

TEST(ParserWorkedExample, ProcedureWithAnIfStatement) {
  ParseRun run("procedure P is X : Integer := 1; begin if X > 0 then X := 0; end if; end P;");
  ASSERT_TRUE(run.run());
  EXPECT_EQ(run.failure(), std::nullopt);
  EXPECT_EQ(run.names(),
            "P PROCEDURE 1\n"
            "X VARIABLE 2\n"
            "Integer VARIABLE 0\n"
            "1 CONSTANT 0\n"
            "0 CONSTANT 2\n");
  EXPECT_EQ(run.operators(), "> 1\n:= 2\n");
  EXPECT_EQ(run.constructs(), "1 0 0 0 0");
  EXPECT_EQ(run.store().max_nesting_level(), 1);
  EXPECT_EQ(run.store().peak_count(1), 1);
  EXPECT_EQ(run.store().nesting_level(), 0);
  EXPECT_EQ(run.store().repeated_references(), 4);
  // The context is back where it started.
  EXPECT_TRUE(run.store().declaring);
  EXPECT_TRUE(run.store().plain_loop);
  EXPECT_EQ(run.store().current_name_kind, NameKind::VARIABLE);
  EXPECT_EQ(run.notice(), "");
}

TEST(ParserWorkedExample, DeclaredObjectAssignedInTheBody) {
  ParseRun run(
      "procedure P is\n"
      "   X : Integer := 10;\n"
      "begin\n"
      "   X := X + 1;\n"
      "end P;\n");
  ASSERT_TRUE(run.run());
  EXPECT_EQ(run.names(),
            "P PROCEDURE 1\n"
            "X VARIABLE 2\n"
            "Integer VARIABLE 0\n"
            "10 CONSTANT 0\n"
            "1 CONSTANT 1\n");
  EXPECT_EQ(run.store().repeated_references(), 3);
  EXPECT_EQ(run.operators(), "+ 1\n:= 2\n");
  EXPECT_EQ(run.constructs(), "0 0 0 0 0");
}

TEST(ParserTokenTest, ReservedWordsMatchWhateverTheirCase) {
  for (const char* source : {"PROCEDURE P IS BEGIN NULL; END P;", "Procedure P Is Begin Null; End P;",
                             "procedure P is begin null; eNd P;"}) {
    ParseRun run(source);
    EXPECT_TRUE(run.run()) << source;
    EXPECT_EQ(run.names(), "P PROCEDURE 1\n") << source;
  }
}

TEST(ParserTokenTest, IdentifiersKeepTheirCase) {
  ParseRun run("procedure P is Count : Integer; begin COUNT := Count; end P;");
  ASSERT_TRUE(run.run());
  EXPECT_EQ(run.names(),
            "P PROCEDURE 1\n"
            "Count VARIABLE 1\n"
            "Integer VARIABLE 0\n"
            "COUNT GLOBAL 1\n");
}

// A token is matched against a reserved word or delimiter by its whole text: no prefix of a
// longer identifier, and no quoted literal, ever matches.
TEST(ParserTokenTest, OnlyTheWholeTextMatches) {
  for (const char* source : {"procedureX P is begin null; end P;", "procedures P is begin null; end P;",
                             "\"procedure\" P is begin null; end P;", "'p' P is begin null; end P;"}) {
    ParseRun run(source);
    EXPECT_FALSE(run.run()) << source;
    EXPECT_EQ(run.failure(), std::nullopt) << source;
    EXPECT_EQ(run.names(), "") << source;
  }
  ParseRun run(in_body("Endif := Record_1;"));
  ASSERT_TRUE(run.run());
  EXPECT_EQ(run.names(), "P PROCEDURE 1\nEndif GLOBAL 1\nRecord_1 GLOBAL 1\n");
}

TEST(ParserTokenTest, CharacterAndStringLiteralsRecordNothing) {
  ParseRun run(in_body("X := 'A' & \"abc\" & \"\";"));
  ASSERT_TRUE(run.run());
  EXPECT_EQ(run.names(), "P PROCEDURE 1\nX GLOBAL 1\n");
  EXPECT_EQ(run.operators(), "& 2\n:= 1\n");
}

TEST(ParserTokenTest, AnEmptyFileHoldsNoCompilationUnit) {
  for (const char* source : {"", "\n\n", "-- only a comment\n"}) {
    ParseRun run(source);
    EXPECT_FALSE(run.run());
    EXPECT_EQ(run.failure(), std::nullopt);
    EXPECT_EQ(run.notice(), "");
  }
}

// The failure message: "Incomplete ", the innermost committed construct's label and
// " at line number", then PARSER_ERROR; the line is the failing token's.
TEST(ParserFailure, MessageNamesTheConstructAndStopsAtTheFailingToken) {
  ParseRun run(
      "procedure P is\n"
      "begin\n"
      "   if X then\n"
      "      null;\n"
      "\n"
      "   exit;\n");
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.failure(), FailureKind::PARSER_ERROR);
  EXPECT_EQ(run.notice(), "Incomplete If statement at line number");
  EXPECT_EQ(run.line(), 6);  // the statements continue; the end of file is what fails
  // What was counted before the failure stays counted.
  EXPECT_EQ(run.constructs(), "1 0 0 0 0");
  EXPECT_EQ(run.store().nesting_level(), 1);
}

TEST(ParserFailure, EndOfFileFailsAtTheLineOfTheEndOfFileToken) {
  ParseRun run("procedure P is\nbegin\n   null;\n");
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.failure(), FailureKind::PARSER_ERROR);
  EXPECT_EQ(run.notice(), incomplete("Subprogram body"));
  EXPECT_EQ(run.line(), 3);
}

struct DeepCase {
  const char* what;
  std::string source;
};

std::string repeated(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::vector<DeepCase> deep_sources(int n) {
  return {
      {"parentheses on one line", in_body("X := " + repeated("(", n) + "1" + repeated(")", n) + ";")},
      {"nested blocks", in_body(repeated("begin\n", n) + "null;\n" + repeated("end;\n", n))},
      {"nested declare blocks", in_body(repeated("declare X : T; begin\n", n) + "null;\n" + repeated("end;\n", n))},
      {"nested packages", "package P is\n" + repeated("package Q is\n", n) + repeated("end Q;\n", n) + "end P;\n"},
      {"nested procedure bodies",
       repeated("procedure Q is\n", n) + repeated("begin null; end Q;\n", n)},
      {"nested variant parts",
       "package P is type R is record\n" + repeated("case D is when 1 =>\n", n) +
           repeated("end case;\n", n) + "end record; end P;\n"},
      {"nested calls", in_body("X := " + repeated("F (", n) + "1" + repeated(")", n) + ";")},
      {"nested qualified aggregates", in_body("X := " + repeated("T'(", n) + "1" + repeated(")", n) + ";")},
  };
}

// Deep nesting gives up with STORAGE_ERROR before the stack runs out, with no failure
// notice; the limit leaves every real source far below it.
TEST(ParserDepthGuard, DeepNestingEndsWithStorageError) {
  std::vector<DeepCase> cases = deep_sources(20000);
  cases.push_back({"nested if statements", in_body(repeated("if C then\n", 20000))});
  for (const DeepCase& c : cases) {
    ParseRun run(c.source);
    EXPECT_FALSE(run.run()) << c.what;
    EXPECT_EQ(run.failure(), FailureKind::STORAGE_ERROR) << c.what;
    EXPECT_EQ(run.notice(), "") << c.what;
  }
  ParseRun run(in_body("X := " + std::string(100000, '(')));
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.failure(), FailureKind::STORAGE_ERROR);
  EXPECT_EQ(run.line(), 3);
}

TEST(ParserDepthGuard, NestingFarBeyondRealSourcesParses) {
  for (const DeepCase& c : deep_sources(1000)) {
    ParseRun run(c.source);
    EXPECT_TRUE(run.run()) << c.what;
    EXPECT_EQ(run.failure(), std::nullopt) << c.what << ": " << run.notice();
  }
}

// A long chain of selectors, calls and attributes is walked without recursion.
TEST(ParserDepthGuard, LongNameChainsNeedNoNesting) {
  ParseRun run(in_body("X := A" + repeated(".B (1)'C", 10000) + ";"));
  EXPECT_TRUE(run.run());
  EXPECT_EQ(run.failure(), std::nullopt);
  EXPECT_EQ(run.names(), "P PROCEDURE 1\nX GLOBAL 1\nA GLOBAL 1\nB GLOBAL 10000\n1 CONSTANT 10000\nC GLOBAL 10000\n");
}

}  // namespace
}  // namespace lodestar
