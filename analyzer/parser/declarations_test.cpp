// Declarations: every identifier first met in a declarative part is entered as declared
// (type marks included), unit names take their own kind, and the type definitions parse as
// the system accepts them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/parser/parser_test_support.h"

namespace lodestar {
namespace {

using testing::expect_incomplete;
using testing::IncompleteCase;
using testing::ParseRun;

// DECLARATIONS as the declarative part (line 2) of a library procedure P.
std::string in_declarations(const std::string& declarations) {
  return "procedure P is\n" + declarations + "\nbegin\n   null;\nend P;\n";
}

// One accepted text with the tables it must leave behind. Both tables are compared as whole
// strings, so a missing, extra or reordered entry fails the case.
struct DeclarationCase {
  const char* declarations;
  // Each entry gives spelling, kind and count, in order of first appearance. The first occurrence
  // in a declarative part enters the name with 0 and each later one adds 1: in "M : Matrix (1 ..
  // 2, 1 .. 2);" the literals 1 and 2 each stand twice and end at 1.
  const char* names;      // the names after P
  // Entries follow the order of the element codes, not of the source. The ":=" of an initial or
  // default value counts, while "..", "=>" and "renames" do not, which is why many cases expect an
  // empty string.
  const char* operators;  // every operator counted
};

TEST(Declarations, NamesFirstMetInDeclarationsAreDeclared) {
  // A sign is not part of its literal: "-1.0 .. 1.0" gives one "-" and a single entry for 1.0 with
  // count 1. The character literal 'x' of an enumeration leaves no entry. A kind set by a unit
  // keyword covers one name only, so in "function F return Integer;" F is a FUNCTION and Integer
  // is a VARIABLE again.
  const std::vector<DeclarationCase> cases = {
      {"X, Y : Integer := 0;", "X VARIABLE 0\nY VARIABLE 0\nInteger VARIABLE 0\n0 CONSTANT 0\n", ":= 1\n"},
      {"Max : constant := 10;", "Max VARIABLE 0\n10 CONSTANT 0\n", ":= 1\n"},
      {"C : constant T range 1 .. 2 := 1;", "C VARIABLE 0\nT VARIABLE 0\n1 CONSTANT 1\n2 CONSTANT 0\n", ":= 1\n"},
      {"E : exception;", "E VARIABLE 0\n", ""},
      {"Old : exception renames Other;", "Old VARIABLE 0\nOther VARIABLE 0\n", ""},
      {"R : T renames S;", "R VARIABLE 0\nT VARIABLE 0\nS VARIABLE 0\n", ""},
      {"V : array (1 .. 3) of Integer := (others => 0);",
       "V VARIABLE 0\n1 CONSTANT 0\n3 CONSTANT 0\nInteger VARIABLE 0\n0 CONSTANT 0\n", ":= 1\n"},
      {"K : constant array (1 .. 2) of Integer := (1, 2);",
       "K VARIABLE 0\n1 CONSTANT 1\n2 CONSTANT 1\nInteger VARIABLE 0\n", ":= 1\n"},
      {"M : Matrix (1 .. 2, 1 .. 2);", "M VARIABLE 0\nMatrix VARIABLE 0\n1 CONSTANT 1\n2 CONSTANT 1\n", ""},
      {"type Color is (Red, 'x', Green);", "Color VARIABLE 0\nRed VARIABLE 0\nGreen VARIABLE 0\n", ""},
      {"type Node;", "Node VARIABLE 0\n", ""},
      {"type T (D : Integer);", "T VARIABLE 0\nD VARIABLE 0\nInteger VARIABLE 0\n", ""},
      {"type A is array (Integer range <>) of Float;", "A VARIABLE 0\nInteger VARIABLE 0\nFloat VARIABLE 0\n", ""},
      {"type Ptr is access Node;", "Ptr VARIABLE 0\nNode VARIABLE 0\n", ""},
      {"type D is new Integer range 1 .. 10;", "D VARIABLE 0\nInteger VARIABLE 0\n1 CONSTANT 0\n10 CONSTANT 0\n", ""},
      {"type T is limited record X : Integer; end record;", "T VARIABLE 0\nX VARIABLE 0\nInteger VARIABLE 0\n", ""},
      {"type T is limited private; type U is private;", "T VARIABLE 0\nU VARIABLE 0\n", ""},
      {"subtype S is Integer range 1 .. 10;", "S VARIABLE 0\nInteger VARIABLE 0\n1 CONSTANT 0\n10 CONSTANT 0\n", ""},
      {"type I is range 1 .. 100;", "I VARIABLE 0\n1 CONSTANT 0\n100 CONSTANT 0\n", ""},
      {"type F is digits 6 range 0.0 .. 1.0;", "F VARIABLE 0\n6 CONSTANT 0\n0.0 CONSTANT 0\n1.0 CONSTANT 0\n", ""},
      {"type Fx is delta 0.01 range -1.0 .. 1.0;",
       "Fx VARIABLE 0\n0.01 CONSTANT 0\n1.0 CONSTANT 1\n", "- 1\n"},
      {"use Text_IO, Float_IO;", "Text_IO VARIABLE 0\nFloat_IO VARIABLE 0\n", ""},
      {"for Color use (Red => 1, Green => 2);",
       "Color VARIABLE 0\nRed VARIABLE 0\n1 CONSTANT 0\nGreen VARIABLE 0\n2 CONSTANT 0\n", ""},
      {"for T'Size use 32;", "T VARIABLE 0\nSize VARIABLE 0\n32 CONSTANT 0\n", ""},
      {"for Vector use at 16#100#;", "Vector VARIABLE 0\n16#100# CONSTANT 0\n", ""},
      // Unit names take the kind set by their keyword.
      {"procedure Q (A : in out Integer; B : Float := 1.0);",
       "Q PROCEDURE 0\nA VARIABLE 0\nInteger VARIABLE 0\nB VARIABLE 0\nFloat VARIABLE 0\n1.0 CONSTANT 0\n", ":= 1\n"},
      {"function F return Integer;", "F FUNCTION 0\nInteger VARIABLE 0\n", ""},
      {"package Inner is end Inner;", "Inner PACKAGE 1\n", ""},
      {"task Worker;", "Worker TASK 0\n", ""},
      {"procedure Q renames R; function G return T renames H;",
       "Q PROCEDURE 0\nR VARIABLE 0\nG FUNCTION 0\nT VARIABLE 0\nH VARIABLE 0\n", ""},
  };
  for (const DeclarationCase& c : cases) {
    ParseRun run(in_declarations(c.declarations));
    // A failed ASSERT leaves the whole test function, so the tables of a broken parse are not
    // compared and the later cases do not run. The message names the case, since the line number
    // is the same for all of them.
    ASSERT_TRUE(run.run()) << c.declarations << ": " << run.notice();
    // P comes first in each run: its declaration enters it with 0 and "end P" raises it to 1. The
    // std::string is needed because two const char pointers cannot be added.
    EXPECT_EQ(run.names(), std::string("P PROCEDURE 1\n") + c.names) << c.declarations;
    EXPECT_EQ(run.operators(), c.operators) << c.declarations;
  }
}

// The "case" of a record's variant part is no decision construct.
TEST(Declarations, VariantPartSendsNoConstructEvent) {
  ParseRun run(in_declarations(
      "type Rec (D : Boolean := True) is record\n"
      "   case D is\n"
      "      when True => X : Integer;\n"
      "      when False => null;\n"
      "   end case;\n"
      "end record;"));
  ASSERT_TRUE(run.run()) << run.notice();
  // A case statement would raise a construct count and open a nesting level; the variant part must
  // leave both at zero although it uses the same reserved word.
  EXPECT_EQ(run.constructs(), "0 0 0 0 0");
  EXPECT_EQ(run.store().max_nesting_level(), 0);
  // D is entered as the discriminant and met again after "case", and True is the default value and
  // then a choice, so both reach 1. False is first met as a choice and stays at 0.
  EXPECT_EQ(run.names(),
            "P PROCEDURE 1\nRec VARIABLE 0\nD VARIABLE 1\nBoolean VARIABLE 0\nTrue VARIABLE 1\n"
            "X VARIABLE 0\nInteger VARIABLE 0\nFalse VARIABLE 0\n");
  EXPECT_EQ(run.operators(), ":= 1\n");
}

TEST(Declarations, IncompleteConstructsNameTheirLabel) {
  // The label shows how far the parse got: "C : constant;" stops in the declaration tail, but "C :
  // constant := ;" has already passed the ":=" and stops in the constant term.
  const std::vector<IncompleteCase> cases = {
      {in_declarations("type Node is;"), "Type declaration", 2},
      {in_declarations("type T is 5;"), "Type declaration", 2},
      {in_declarations("X : Integer"), "Identifier declaration tail", 3},
      {in_declarations("E : exception Other;"), "Identifier declaration tail", 2},
      {in_declarations("C : constant;"), "Identifier declaration tail", 2},
      {in_declarations("X Y;"), "Identifier declaration", 2},
      {in_declarations("X, : Integer;"), "Identifier list", 2},
      {in_declarations("E : exception renames;"), "Exception tail", 2},
      {in_declarations("C : constant := ;"), "Constant term", 2},
      {in_declarations("R : T renames;"), "Identifier tail", 2},
      {in_declarations("X : T :=\n;"), "Identifier tail", 3},
      {in_declarations("type Color is (Red, );"), "Enumeration type definition", 2},
      {in_declarations("type R is record X : Integer; end;"), "Record type definition", 2},
      {in_declarations("type R is record case D is when 1 => null; end case; Y : T; end record;"),
       "Record type definition", 2},
      {in_declarations("type R is record\ncase D is end case; end record;"), "Variant part", 3},
      {in_declarations("type R is record case D is when => null; end case; end record;"), "Variant", 2},
      {in_declarations("type R (D : ) is null;"), "Discriminant specification", 2},
      {in_declarations("type R (D : T; ) is null;"), "Discriminant part", 2},
      {in_declarations("type T is array (1 .. 2) Float;"), "Array definition", 2},
      {in_declarations("type T is access;"), "Type definition", 2},
      {in_declarations("subtype S Integer;"), "Subtype declaration", 2},
      {in_declarations("type T is range;"), "Integer type definition", 2},
      {in_declarations("type R is record X : Integer := ; end record;"), "Component declaration", 2},
      {in_declarations("type 1;"), "Basic declaration", 2},
      {in_declarations("use ;"), "Basic declarative item", 2},
      // Pragmas are not declarations.
      {in_declarations("X : Integer;\npragma Inline (Q);"), "Subprogram body", 3},
  };
  for (const IncompleteCase& c : cases) expect_incomplete(c);
}

}  // namespace
}  // namespace lodestar
