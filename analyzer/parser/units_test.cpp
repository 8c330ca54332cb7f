// Compilation units: context clauses, subprograms, packages, tasks, generics, subunits and
// representation clauses; where a compilation ends; and the kinds given to unit names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/parser/parser_test_support.h"

namespace lodestar {
namespace {

using testing::expect_incomplete;
using testing::IncompleteCase;
using testing::ParseRun;

// Pairs a source text with the whole name list it must leave in the store, so an extra or
// misplaced name fails the case too.
struct UnitCase {
  const char* source;
  // One line per distinct name in order of first appearance: the name, its kind and the number of
  // references after a declaration.
  const char* names;
};

// Checks that the kind set after a keyword lands on the right name and is then used up, so that
// the names after it fall back to VARIABLE.
TEST(Units, UnitNamesTakeTheKindOfTheirKeyword) {
  // The counts follow from the declaring flag. In the function F case, T is recorded with the
  // parameter and used once as the result type, giving 1, and "end F" gives F its 1. A literal
  // first seen in statements starts at 1, as in body B, but at 0 in the instantiation of G2, which
  // is read while declaring. Item reaches 2 through the two parameter lists that name it.
  const std::vector<UnitCase> cases = {
      {"with Text_IO; use Text_IO; procedure Main is begin null; end Main;",
       "Text_IO VARIABLE 1\nMain PROCEDURE 1\n"},
      {"with A, B; use A; use B; with C; package Q is end Q;",
       "A VARIABLE 1\nB VARIABLE 1\nC VARIABLE 0\nQ PACKAGE 1\n"},
      {"procedure A is begin null; end A;\nprocedure B is begin null; end B;",
       "A PROCEDURE 1\nB PROCEDURE 1\n"},
      {"function F (X : T) return T is begin return X; end F;", "F FUNCTION 1\nX VARIABLE 1\nT VARIABLE 1\n"},
      // An operator symbol records no name, so the pending kind goes to the first parameter.
      {"function \"+\" (L, R : Vec) return Vec;", "L FUNCTION 0\nR VARIABLE 0\nVec VARIABLE 1\n"},
      {"package body B is\n"
       "   procedure Q is begin null; end Q;\n"
       "   X : Integer;\n"
       "begin\n"
       "   X := 1;\n"
       "exception\n"
       "   when others => null;\n"
       "end B;",
       "B PACKAGE 1\nQ PROCEDURE 1\nX VARIABLE 1\nInteger VARIABLE 0\n1 CONSTANT 1\n"},
      {"package P is task T; task type W is entry E; end W; end P;",
       "P PACKAGE 1\nT TASK 0\nW TASK 1\nE VARIABLE 0\n"},
      {"package body P is task body T is begin null; end T; end P;", "P PACKAGE 1\nT TASK 1\n"},
      {"separate (Parent) procedure P is begin null; end P;", "Parent VARIABLE 0\nP PROCEDURE 1\n"},
      {"separate (Parent.Child) task body T is begin null; end;", "Parent VARIABLE 0\nChild VARIABLE 0\nT TASK 0\n"},
      {"package Q is new G2 (X => 1);", "Q PACKAGE 0\nG2 VARIABLE 0\nX VARIABLE 0\n1 CONSTANT 0\n"},
      {"generic\n"
       "   type Item is private;\n"
       "   with function \"=\" (Left, Right : Item) return Boolean is <>;\n"
       "package Lists is\n"
       "   procedure Add (X : Item);\n"
       "end Lists;",
       "Item VARIABLE 2\nLeft FUNCTION 0\nRight VARIABLE 0\nBoolean VARIABLE 0\nLists PACKAGE 1\n"
       "Add PROCEDURE 0\nX VARIABLE 0\n"},
  };
  for (const UnitCase& c : cases) {
    ParseRun run(c.source);
    // A failed parse leaves a partial name list, so the comparison below would say nothing useful;
    // the assertion ends the test instead.
    ASSERT_TRUE(run.run()) << c.source << ": " << run.notice();
    EXPECT_EQ(run.names(), c.names) << c.source;
    // Bodies switch declaring off for their statements, so this shows that they switch it back on
    // before the parse ends.
    EXPECT_TRUE(run.store().declaring) << c.source;
  }
}

// Covers the accepted forms of each unit method, including optional parts left out, such as
// closing names, private parts and generic parameters.
TEST(Units, EveryUnitFormParses) {
  // Each source holds exactly one compilation unit. Text after a complete unit is left unread
  // without an error, so a second unit with a mistake in its first token would go unnoticed here.
  const std::vector<const char*> sources = {
      "procedure P;",
      "procedure P is new G (Integer);",
      "procedure P is separate;",
      "function F return T is separate;",
      "function F is new G (T);",
      "function F return T renames G;",
      "procedure P renames Q.R;",
      "package Q is new G2 (X => 1);",
      "package P renames Q;",
      "package body P is end P;",
      "package body P is end;",
      "package P is private end;",
      "package P is X : T; private Y : T; end P;",
      "package P is procedure Q is begin null; end Q; end P;",
      "package P is task T is entry E (1 .. 3) (X : Integer); end T; end P;",
      "package P is task type Worker; end P;",
      "package P is task T is entry A; entry B (1 .. 2); for A use at 16#40#; end T; end P;",
      "package body P is task type body T is begin null; end T; end P;",
      "package body P is task body T is separate; end P;",
      "package P is type R is record A : Integer; end record;\n"
      "   for R use record at mod 4; A at 0 range 0 .. 7; end record; end P;",
      "generic\n"
      "   Size : in Natural := 10;\n"
      "   Limit : Natural;\n"
      "   type Index is (<>);\n"
      "   type Num is range <>;\n"
      "   type Real is digits <>;\n"
      "   type Fixed is delta <>;\n"
      "   type Arr is array (Index range <>) of Item;\n"
      "   type Ptr is access Item;\n"
      "   type Lim (D : Natural) is limited private;\n"
      "   with procedure Visit (X : Item);\n"
      "   with procedure Done is <>;\n"
      "procedure G;",
      "generic package G is end G;",
      "generic function F return T;",
      "separate (Parent) package body P is end P;",
  };
  for (const char* s : sources) {
    ParseRun run(s);
    EXPECT_TRUE(run.run()) << s << ": " << run.notice();
    // A successful run must also leave no incomplete construct behind; the two are checked apart
    // because a parse can return false without naming one.
    EXPECT_EQ(run.failure(), std::nullopt) << s;
  }
}

// The alignment clause's "mod" is an operator like any other.
TEST(Units, RecordRepresentationClauseCountsItsMod) {
  // The component clause adds "at", "range" and ".." to the text, and none of them may show up
  // among the operators.
  ParseRun run("package P is for R use record at mod 4; A at 0 range 0 .. 7; end record; end P;");
  ASSERT_TRUE(run.run()) << run.notice();
  EXPECT_EQ(run.operators(), "mod 1\n");
  EXPECT_EQ(run.constructs(), "0 0 0 0 0");  // its "for" is no loop
}

// Describes text placed after a complete procedure P, and how far the parser gets into it.
struct TrailingCase {
  const char* trailing;    // what follows a complete unit
  const char* current;     // the token the parse stops at
  const char* extra_names; // names recorded from the trailing text
};

// After the last unit only the beginning of another one is tried; what does not begin one
// is left unread (a context clause standing there is consumed).
TEST(Units, TokensAfterTheLastUnitAreLeftUnread) {
  const std::vector<TrailingCase> cases = {
      {"pragma Inline (X);\nprocedure C is begin null; end C;", "pragma", ""},
      {"X Y Z", "X", ""},
      {"end P;", "end", ""},
      {"with Extra; Rest", "Rest", "Extra VARIABLE 0\n"},
  };
  for (const TrailingCase& c : cases) {
    // The leading unit is the same in each case, and its closing name accounts for the 1 in the
    // expected "P PROCEDURE 1".
    ParseRun run(std::string("procedure P is begin null; end P;\n") + c.trailing);
    ASSERT_TRUE(run.run()) << c.trailing << ": " << run.notice();
    EXPECT_EQ(run.current().view(), c.current) << c.trailing;
    EXPECT_EQ(run.names(), std::string("P PROCEDURE 1\n") + c.extra_names) << c.trailing;
    // Unread text is no error, so it must not produce a notice either.
    EXPECT_EQ(run.notice(), "") << c.trailing;
  }
}

// Pragmas are accepted nowhere: before the first unit nothing compiles, inside a unit the
// enclosing construct fails, between units the parse ends after the first.
TEST(Units, PragmasBeforeInsideAndBetweenUnits) {
  ParseRun before("pragma List (Off);\nprocedure P is begin null; end P;\n");
  EXPECT_FALSE(before.run());
  EXPECT_EQ(before.failure(), std::nullopt);
  EXPECT_EQ(before.notice(), "");
  EXPECT_EQ(before.names(), "");

  expect_incomplete({"procedure P is\n   X : T;\n   pragma Inline (Q);\nbegin\n   null;\nend P;\n", "Subprogram body", 3});
  expect_incomplete({"procedure P is\nbegin\n   pragma Assert;\nend P;\n", "Subprogram body", 3});

  ParseRun between("procedure A is begin null; end A;\npragma Page;\nprocedure B is begin null; end B;\n");
  EXPECT_TRUE(between.run());
  EXPECT_EQ(between.names(), "A PROCEDURE 1\n");
  EXPECT_EQ(between.line(), 2);
}

// Checks which construct is blamed for a mistake. A method that returns false before committing
// leaves the label to its caller, while one that has already accepted its beginning reports
// itself.
TEST(Units, IncompleteConstructsNameTheirLabel) {
  // Each case gives the source, the expected label and the line. "with ;" is blamed on the context
  // clause but "with A.B;" on the inner clause, which had already taken a name. The line is that
  // of the token where parsing stopped, so "separate (P)" with "begin" below it gives 2. At the
  // end of the input it stays on the last line with text: "package P is" followed by a line break
  // gives 1.
  const std::vector<IncompleteCase> cases = {
      {"with ;", "Context clause", 1},
      {"with A; use ;", "Context clause", 1},
      {"with A.B;", "With or use clause", 1},
      {"with A; use A.B;", "With or use clause", 1},
      {"procedure 1", "Library unit", 1},
      {"generic type T is private;\nbegin", "Library unit", 2},
      {"separate P", "Subunit", 1},
      {"separate (P)\nbegin", "Subunit", 2},
      {"separate (P) package 1", "Proper body", 1},
      {"function F return;", "Function unit", 1},
      {"function F (X : T) do", "Function unit", 1},
      {"function F return T do", "Function unit", 1},
      {"procedure P (X : Integer;) is", "Formal part", 1},
      {"procedure P (X : Integer\n) begin", "Procedure unit", 2},
      {"procedure P (X Integer) is", "Parameter specification", 1},
      {"procedure P (X : T :=) is", "Parameter specification", 1},
      {"procedure P is\nbegin\n   null;\nend P", "Subprogram body", 4},
      {"procedure P is begin null; exception end P;", "Subprogram body", 1},
      {"procedure P is new;", "Subprogram body", 1},
      {"package P is\n", "Package declaration", 1},
      {"package P;", "Package declaration", 1},
      {"package body P;", "Package declaration", 1},
      {"package P is\n   X : Integer;\n", "Package tail end", 2},
      {"package P is new;", "Package tail end", 1},
      {"package P is\n   task T is\n      entry E (X : Integer);\n   end T;\nend P;", "Entry declaration", 3},
      {"package P is task T is entry E; null; end T; end P;", "Task declaration", 1},
      {"package P is task body; end P;", "Task declaration", 1},
      {"generic type T is range; package G is end G;", "Generic type definition", 1},
      {"generic type T; package G is end G;", "Generic parameter declaration", 1},
      {"generic with Q; package G is end G;", "Generic parameter declaration", 1},
      {"generic X : ; package G is end G;", "Generic parameter declaration", 1},
      {"generic procedure 1", "Generic formal part", 1},
      {"package Q is new G (1 (;", "Generic actual part", 1},
      {"package Q is new G (1 (3 => 2);", "Generic formal parameter", 1},
      {"package Q is new G2 (\"+\" => Add);", "Formal parameter", 1},
      {"package P is for T use; end P;", "Representation clause", 1},
      {"package P is for R use record A at 0 range 0 .. 7; begin end P;", "Representation clause", 1},
      {"package P is for R use record A at 0 range 0 .. 7 end record; end P;", "Record representation clause", 1},
      {"package P is for R use record at 4; end record; end P;", "Record representation clause", 1},
  };
  for (const IncompleteCase& c : cases) expect_incomplete(c);
}

}  // namespace
}  // namespace lodestar
