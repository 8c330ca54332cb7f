// Expressions and names: what is counted as an operator, what is recorded as a name, and
// where the accepted language stops short of Ada's.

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

struct ExpressionCase {
  const char* expression;  // the right side of «X := ...;» in a statement part
  const char* operators;   // every operator counted, ":=" included
  const char* names;       // the names after P and X
};

TEST(Expressions, OperatorsAndOperandsAreCountedWhereverTheyStand) {
  const std::vector<ExpressionCase> cases = {
      {"A + B * C ** 2", "* 1\n** 1\n+ 1\n:= 1\n", "A GLOBAL 1\nB GLOBAL 1\nC GLOBAL 1\n2 CONSTANT 1\n"},
      {"- Y", "- 1\n:= 1\n", "Y GLOBAL 1\n"},
      {"+ Y", "+ 1\n:= 1\n", "Y GLOBAL 1\n"},
      {"abs Y mod 3 rem 2 / 1", "mod 1\nrem 1\nabs 1\n/ 1\n:= 1\n",
       "Y GLOBAL 1\n3 CONSTANT 1\n2 CONSTANT 1\n1 CONSTANT 1\n"},
      {"not Y", "not 1\n:= 1\n", "Y GLOBAL 1\n"},
      {"A & B & \"s\" & 'c'", "& 3\n:= 1\n", "A GLOBAL 1\nB GLOBAL 1\n"},
      {"(A = B) and (C /= D) and (E < F) and (G <= H) and (I > J) and (K >= L)",
       "and 5\n= 1\n/= 1\n< 1\n<= 1\n> 1\n>= 1\n:= 1\n",
       "A GLOBAL 1\nB GLOBAL 1\nC GLOBAL 1\nD GLOBAL 1\nE GLOBAL 1\nF GLOBAL 1\n"
       "G GLOBAL 1\nH GLOBAL 1\nI GLOBAL 1\nJ GLOBAL 1\nK GLOBAL 1\nL GLOBAL 1\n"},
      // The logical operators may be mixed as long as every "and" comes before every "or"
      // and every "or" before every "xor"; "then" and "else" are not operators.
      {"A and B or C", "and 1\nor 1\n:= 1\n", "A GLOBAL 1\nB GLOBAL 1\nC GLOBAL 1\n"},
      {"A and then B or else C xor A", "and 1\nor 1\nxor 1\n:= 1\n", "A GLOBAL 2\nB GLOBAL 1\nC GLOBAL 1\n"},
      // Membership: "not" is an operator, "in" and ".." are not.
      {"Y not in Small", "not 1\n:= 1\n", "Y GLOBAL 1\nSmall GLOBAL 1\n"},
      {"Y in 1 .. 10", ":= 1\n", "Y GLOBAL 1\n1 CONSTANT 1\n10 CONSTANT 1\n"},
      {"Y in T'Range", ":= 1\n", "Y GLOBAL 1\nT GLOBAL 1\n"},
      {"10 + 10.0 + 1_000 + 10", "+ 3\n:= 1\n", "10 CONSTANT 2\n10.0 CONSTANT 1\n1_000 CONSTANT 1\n"},
  };
  for (const ExpressionCase& c : cases) {
    ParseRun run(in_body(std::string("X := ") + c.expression + ";"));
    ASSERT_TRUE(run.run()) << c.expression << ": " << run.notice();
    EXPECT_EQ(run.operators(), c.operators) << c.expression;
    EXPECT_EQ(run.names(), std::string("P PROCEDURE 1\nX GLOBAL 1\n") + c.names) << c.expression;
  }
}

// Selectors, attribute designators and the formals of named associations are names like any
// other; reserved words used as attributes are not.
TEST(Expressions, EveryIdentifierOfANameIsRecorded) {
  const std::vector<ExpressionCase> cases = {
      {"F (A => 1, B => 2)", ":= 1\n", "F GLOBAL 1\nA GLOBAL 1\n1 CONSTANT 1\nB GLOBAL 1\n2 CONSTANT 1\n"},
      {"T'(1, 2)", ":= 1\n", "T GLOBAL 1\n1 CONSTANT 1\n2 CONSTANT 1\n"},
      {"Y'First (2)", ":= 1\n", "Y GLOBAL 1\nFirst GLOBAL 1\n2 CONSTANT 1\n"},
      {"Y'Image", ":= 1\n", "Y GLOBAL 1\nImage GLOBAL 1\n"},
      {"Y'Digits + Y'Delta + Y'Range (1)", "+ 2\n:= 1\n", "Y GLOBAL 3\n1 CONSTANT 1\n"},
      {"new Node'(others => null)", ":= 1\n", "Node GLOBAL 1\n"},
      {"new Node", ":= 1\n", "Node GLOBAL 1\n"},
      {"(A, B => C)", ":= 1\n", "A GLOBAL 1\nB GLOBAL 1\nC GLOBAL 1\n"},
      {"(1 | 2 => A, 3 .. 4 => B, others => C)", ":= 1\n",
       "1 CONSTANT 1\n2 CONSTANT 1\nA GLOBAL 1\n3 CONSTANT 1\n4 CONSTANT 1\nB GLOBAL 1\nC GLOBAL 1\n"},
      {"R.Field.all.Next", ":= 1\n", "R GLOBAL 1\nField GLOBAL 1\nNext GLOBAL 1\n"},
      {"Y + Z (1)", "+ 1\n:= 1\n", "Y GLOBAL 1\nZ GLOBAL 1\n1 CONSTANT 1\n"},
      {"S (1 .. 3, Low => 5, 2)", ":= 1\n",
       "S GLOBAL 1\n1 CONSTANT 1\n3 CONSTANT 1\nLow GLOBAL 1\n5 CONSTANT 1\n2 CONSTANT 1\n"},
      {"'x'.C", ":= 1\n", "C GLOBAL 1\n"},
      {"Pack.\"+\" (Y, 'z')", ":= 1\n", "Pack GLOBAL 1\nY GLOBAL 1\n"},
      {"null", ":= 1\n", ""},
  };
  for (const ExpressionCase& c : cases) {
    ParseRun run(in_body(std::string("X := ") + c.expression + ";"));
    ASSERT_TRUE(run.run()) << c.expression << ": " << run.notice();
    EXPECT_EQ(run.operators(), c.operators) << c.expression;
    EXPECT_EQ(run.names(), std::string("P PROCEDURE 1\nX GLOBAL 1\n") + c.names) << c.expression;
  }
}

// «A or B and C» ends the expression after «A or B»; the "and" is left to the statement.
TEST(Expressions, LogicalOperatorsOutOfOrderEndTheExpression) {
  expect_incomplete({in_body("X := A or B and C;"), "Assignment or procedure call", 3});
  expect_incomplete({in_body("if A or B and C then null; end if;"), "If statement", 3});
  expect_incomplete({in_body("X := A xor B or C;"), "Assignment or procedure call", 3});
}

// An argument list without its ")" is no failure of the name: the expression simply ends there.
TEST(Expressions, AnUnclosedArgumentListEndsTheName) {
  ParseRun run(in_body("X := F (1 .. 3;"));
  ASSERT_TRUE(run.run()) << run.notice();
  EXPECT_EQ(run.names(), "P PROCEDURE 1\nX GLOBAL 1\nF GLOBAL 1\n1 CONSTANT 1\n3 CONSTANT 1\n");
}

// An operator symbol takes an argument list only where a name is parsed directly (a call
// statement); in an expression the string literal is a whole primary.
TEST(Expressions, OperatorSymbolCalledInPrefixForm) {
  ParseRun call(in_body("\"+\" (A, B);"));
  ASSERT_TRUE(call.run()) << call.notice();
  EXPECT_EQ(call.names(), "P PROCEDURE 1\nA GLOBAL 1\nB GLOBAL 1\n");
  EXPECT_EQ(call.operators(), "");

  expect_incomplete({in_body("X := \"+\" (A, B);"), "Assignment or procedure call", 3});
}

TEST(Expressions, IncompleteConstructsNameTheirLabel) {
  const std::vector<IncompleteCase> cases = {
      {in_body("X := + - Y;"), "Simple expression", 3},
      {in_body("X := Y +\n;"), "Simple expression", 4},
      {in_body("X := Y not Z;"), "Simple expression tail", 3},
      {in_body("X := Y in;"), "Simple expression tail", 3},
      {in_body("X := A and\n\n;"), "Relation tail", 5},
      {in_body("X := A *;"), "Term", 3},
      {in_body("X := A **;"), "Factor", 3},
      {in_body("X := abs;"), "Factor", 3},
      {in_body("X := new;"), "Primary", 3},
      {in_body("X := A.;"), "Name tail", 3},
      {in_body("X := A';"), "Name tail", 3},
      {in_body("X := F (1, );"), "Left paren name tail", 3},
      {in_body("X := F (1 .. );"), "Left paren name tail", 3},
      {in_body("X := G (\"+\" => 1);"), "Formal parameter", 3},
      {in_body("X := Y'Image (;"), "Attribute designator", 3},
      {in_body("X := Y'First (1;"), "Attribute designator", 3},
      {in_body("X := (1, );"), "Aggregate", 3},
      {in_body("X := (1;"), "Aggregate", 3},
      {in_body("X := (1 | );"), "Component asociation", 3},
      {in_body("X := (1 => );"), "Component asociation", 3},
      {in_body("X := (1 .. => 2);"), "Choice", 3},
      {in_body("X := new T'3;"), "Name tail", 3},  // the name's own tail takes the tick
      {in_body("X := new T range 1 .. 2'3;"), "Allocator", 3},
      {in_body("X := (A range;"), "Constraint", 3},
      {in_body("X := (A digits;"), "Constraint", 3},
      {in_body("X := (A range 1 ..;"), "Ranges", 3},
      {in_body("X := (A digits 5 range;"), "Floating or fixed point constraint", 3},
      {in_body("X := (1 (2, 3;"), "Index constraint", 3},
  };
  for (const IncompleteCase& c : cases) expect_incomplete(c);
}

}  // namespace
}  // namespace lodestar
