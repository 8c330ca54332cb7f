// Statements: the decision constructs and their nesting as the store sees them, blocks and
// the declaring switch, labels, loop and block names, accept and select statements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/parser/parser_test_support.h"

namespace lodestar {
namespace {

using testing::expect_incomplete;
using testing::in_body;
using testing::IncompleteCase;
using testing::ParseRun;

struct NestingCase {
  const char* statements;
  const char* constructs;  // if loop while for case
  int max_level;
  std::vector<int> peaks;  // innermost peaks at depth 1, 2, ...
};

TEST(Statements, DecisionConstructsAndTheirNesting) {
  const std::vector<NestingCase> cases = {
      {"if A then null; elsif B then null; else null; end if;", "1 0 0 0 0", 1, {1}},
      {"while C loop null; end loop;", "0 0 1 0 0", 1, {1}},
      {"loop exit; end loop;", "0 1 0 0 0", 1, {1}},
      {"for I in 1 .. 10 loop null; end loop;", "0 0 0 1 0", 1, {1}},
      {"for I in reverse T'Range loop null; end loop;", "0 0 0 1 0", 1, {1}},
      {"case X is when 1 | 2 => null; when others => null; end case;", "0 0 0 0 1", 1, {1}},
      {"if A then while B loop loop exit; end loop; end loop; end if;", "1 1 1 0 0", 3, {0, 0, 1}},
      {"if A then if B then null; end if; if C then null; end if; end if;", "3 0 0 0 0", 2, {0, 2}},
      {"if A then null; end if; if B then null; end if;", "2 0 0 0 0", 1, {2}},
      {"while A loop for I in 1 .. 2 loop null; end loop; end loop; loop exit; end loop;", "0 1 1 1 0", 2, {1, 1}},
      {"case X is when 1 => if A then null; end if; when others => loop exit; end loop; end case;",
       "1 1 0 0 1", 2, {0, 2}},
      // Blocks, accept and select statements and exception handlers are no decision constructs.
      {"begin if A then null; end if; exception when others => null; end;", "1 0 0 0 0", 1, {1}},
      {"select accept E do if A then null; end if; end E; or terminate; end select;", "1 0 0 0 0", 1, {1}},
      {"null;", "0 0 0 0 0", 0, {0}},
  };
  for (const NestingCase& c : cases) {
    ParseRun run(in_body(c.statements));
    ASSERT_TRUE(run.run()) << c.statements << ": " << run.notice();
    EXPECT_EQ(run.constructs(), c.constructs) << c.statements;
    EXPECT_EQ(run.store().max_nesting_level(), c.max_level) << c.statements;
    for (std::size_t d = 0; d < c.peaks.size(); ++d) {
      EXPECT_EQ(run.store().peak_count(static_cast<int>(d) + 1), c.peaks[d]) << c.statements << " depth " << d + 1;
    }
    EXPECT_EQ(run.store().nesting_level(), 0) << c.statements;
    EXPECT_TRUE(run.store().plain_loop) << c.statements;
  }
}

// A begin event is sent right after its keyword, so the deepest level is reached at the token
// after the keyword, on the next line when the keyword ends one.
TEST(Statements, DeepestLevelIsReachedAtTheTokenAfterTheKeyword) {
  ParseRun run(
      "procedure P is\n"
      "begin\n"
      "   while C\n"
      "   loop\n"
      "      if\n"
      "         D then null; end if;\n"
      "      if E then null; end if;\n"
      "   end loop;\n"
      "end P;\n");
  ASSERT_TRUE(run.run()) << run.notice();
  EXPECT_EQ(run.store().max_nesting_level(), 2);
  EXPECT_EQ(run.store().max_nesting_line(), 6);
  EXPECT_EQ(run.constructs(), "2 0 1 0 0");
}

// A loop's or block's name is skipped as «identifier :» and recorded like any name; the name
// after "end" is one more reference.
TEST(Statements, LoopAndBlockNamesAreRecordedAsNames) {
  ParseRun loop(in_body("Outer : loop null; end loop Outer;"));
  ASSERT_TRUE(loop.run()) << loop.notice();
  EXPECT_EQ(loop.names(), "P PROCEDURE 1\nOuter GLOBAL 2\n");
  EXPECT_EQ(loop.constructs(), "0 1 0 0 0");

  ParseRun block(in_body("Work : declare X : Integer; begin X := 1; end Work;"));
  ASSERT_TRUE(block.run()) << block.notice();
  EXPECT_EQ(block.names(), "P PROCEDURE 1\nWork GLOBAL 2\nX VARIABLE 1\nInteger VARIABLE 0\n1 CONSTANT 1\n");
}

struct DeclaringCase {
  const char* statements;
  const char* names;  // after P
};

// Statements are parsed without declaring; a block declares in its declare part and leaves
// the rest of the enclosing statements declaring.
TEST(Statements, BlocksSwitchTheDeclaringRegion) {
  const std::vector<DeclaringCase> cases = {
      {"null;\nY := 1;", "Y GLOBAL 1\n1 CONSTANT 1\n"},
      {"begin null; end;\nY := 1;", "Y VARIABLE 0\n1 CONSTANT 0\n"},
      {"declare X : Integer; begin X := 1; end;\nY := X;",
       "X VARIABLE 2\nInteger VARIABLE 0\n1 CONSTANT 1\nY VARIABLE 0\n"},
      // Wherever a sequence of statements ends, the block statement is tried and given up
      // without a lasting effect.
      {"if A then B; end if;\nC;", "A GLOBAL 1\nB GLOBAL 1\nC GLOBAL 1\n"},
      // The kind pending after a block's "begin" goes to the first name declared in a block
      // that opens its statements.
      {"begin\n   declare\n      Z : Integer;\n   begin\n      null;\n   end;\nend;",
       "Z BLOCK 0\nInteger VARIABLE 0\n"},
  };
  for (const DeclaringCase& c : cases) {
    ParseRun run(in_body(c.statements));
    ASSERT_TRUE(run.run()) << c.statements << ": " << run.notice();
    EXPECT_EQ(run.names(), std::string("P PROCEDURE 1\n") + c.names) << c.statements;
    EXPECT_EQ(run.store().current_name_kind, NameKind::VARIABLE) << c.statements;
    EXPECT_TRUE(run.store().declaring) << c.statements;
  }
}

TEST(Statements, EveryStatementFormParses) {
  const std::vector<const char*> statements = {
      "null;",
      "<<Start>> null; goto Start;",
      "X := Y;",
      "Proc;",
      "Proc (1, Name => 2);",
      "Obj.Entry_Name (X);",
      "Table (I) (J) := 0;",
      "return;",
      "return X + 1;",
      "raise;",
      "raise Error;",
      "loop exit; end loop;",
      "loop exit when Done; end loop;",
      "Outer : loop exit Outer when Done; end loop Outer;",
      "delay 1.0;",
      "abort T1, T2;",
      "if A then null; end if;",
      "begin null; exception when Constraint_Error | Numeric_Error => null; when others => raise; end;",
      "declare begin null; end;",
      "accept Put;",
      "accept Put do null; end;",
      "accept Put do null; end Put;",
      "accept E (1) (X : Integer) do null; end E;",
      "accept E (I);",
      "select accept E; or delay 1.0; end select;",
      "select E; else null; end select;",
      "select E; or delay 2.0; null; end select;",
      "select when Ready => accept Get do null; end Get; X := 1; or terminate; end select;",
      "select accept A; or accept B; else null; end select;",
  };
  for (const char* s : statements) {
    ParseRun run(in_body(s));
    EXPECT_TRUE(run.run()) << s << ": " << run.notice();
    EXPECT_EQ(run.failure(), std::nullopt) << s;
  }
}

// The "or" of a select statement is the operator "or".
TEST(Statements, SelectAlternativesCountTheirOr) {
  ParseRun run(in_body("select accept E; or accept F; or delay 1.0; end select;\n"
                       "select G; or delay 2.0; end select;"));
  ASSERT_TRUE(run.run()) << run.notice();
  EXPECT_EQ(run.operators(), "or 3\n");
}

TEST(Statements, IncompleteConstructsNameTheirLabel) {
  const std::vector<IncompleteCase> cases = {
      {in_body("<<L1>> <<L2>> null;"), "Subprogram body", 3},
      {in_body("<<L1 null;"), "Label", 3},
      {in_body("exit when;"), "Exit statement", 3},
      {in_body("exit Outer"), "Simple statement", 4},
      {in_body("return X"), "Simple statement", 4},
      {in_body("raise Error"), "Simple statement", 4},
      {in_body("null"), "Simple statement", 4},
      {in_body("goto;"), "Simple statement", 3},
      {in_body("goto L"), "Goto statement", 4},
      {in_body("delay;"), "Simple statement", 3},
      {in_body("delay 1.0"), "Delay statement", 4},
      {in_body("abort T,"), "Abort statement", 4},
      {in_body("X := 1"), "Assignment or procedure call", 4},
      {"procedure P is\nbegin\n   if X then\n", "If statement", 3},
      {in_body("if X then null; end;"), "If statement", 3},
      {in_body("if then null; end if;"), "Compound statement", 3},
      {in_body("case is"), "Compound statement", 3},
      {in_body("case X when"), "Case statement", 3},
      {in_body("case X is when 1 null; end case;"), "Case statement alternative", 3},
      {in_body("loop null; end;"), "Loop statement", 3},
      {in_body("while loop null; end loop;"), "Iteration scheme", 3},
      {in_body("for in 1 .. 3 loop null; end loop;"), "Iteration scheme", 3},
      {in_body("for I 1 .. 3 loop null; end loop;"), "Loop parameter specification", 3},
      {in_body("declare X : Integer; begin null; end"), "Block statement", 4},
      {in_body("begin null; exception end;"), "Block statement", 3},
      {in_body("begin null; exception when => null; end;"), "Exception handler", 3},
      {in_body("accept;"), "Compound statement", 3},
      {in_body("accept Put (C : Character) do null; end Put;"), "Accept statement", 3},
      {in_body("select end select;"), "Compound statement", 3},
      {in_body("select accept E; end;"), "Select statement", 3},
      {in_body("select accept E; or end select;"), "Select statement tail", 3},
      {in_body("select accept E; or when C => null; end select;"), "Select statement tail", 3},
      {in_body("select when C accept E; end select;"), "Select alternative", 3},
      {in_body("select terminate end select;"), "Select alternative", 3},
      {in_body("select E; or null; end select;"), "Select entry call", 3},
  };
  for (const IncompleteCase& c : cases) expect_incomplete(c);
}

}  // namespace
}  // namespace lodestar
