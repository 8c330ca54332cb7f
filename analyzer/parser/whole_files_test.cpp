// Whole Ada files of the kinds users analyse: a generic package with its body and a user,
// a task with entries and a select loop, and records with discriminants, variants and a
// representation clause. The last one's counts were worked out by hand.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include "analyzer/parser/parser_test_support.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

using testing::ParseRun;

std::filesystem::path fixture(const std::string& name) {
  return testing::source_dir() / "analyzer" / "parser" / "testdata" / name;
}

// "KIND references" of the entry NAME, or "absent".
std::string entry(const ParseRun& run, std::string_view name) {
  for (int k = 0; k < run.store().name_count(); ++k) {
    const NameEntry& e = run.store().name(k);
    if (e.text == name) return std::string(testing::kind_name(e.kind)) + " " + std::to_string(e.references.value());
  }
  return "absent";
}

TEST(WholeFiles, GenericPackageWithItsBodyAndAUser) {
  const std::string source = testing::read_file(fixture("bounded_stack.ada"));
  ASSERT_FALSE(source.empty());
  ParseRun run(source);
  ASSERT_TRUE(run.run()) << run.notice() << " " << run.line();
  EXPECT_EQ(run.current().kind, TokenKind::EOF_TOKEN);
  EXPECT_EQ(entry(run, "Bounded_Stack"), "PACKAGE 5");
  EXPECT_EQ(entry(run, "Push"), "PROCEDURE 3");
  EXPECT_EQ(entry(run, "Depth"), "FUNCTION 2");
  EXPECT_EQ(entry(run, "Is_Empty"), "FUNCTION 4");
  EXPECT_EQ(entry(run, "Int_Stack"), "PACKAGE 1");
  EXPECT_EQ(entry(run, "Use_Stack"), "PROCEDURE 1");
  EXPECT_EQ(entry(run, "Integer"), "VARIABLE 1");
  EXPECT_EQ(entry(run, "I"), "GLOBAL 3");  // the loop parameter is first met in statements
  EXPECT_EQ(run.operators(), "not 1\n* 1\n+ 1\n- 1\n= 2\n:= 6\n");
  EXPECT_EQ(run.constructs(), "2 0 1 1 0");
  EXPECT_TRUE(run.store().declaring);
}

// Reserved words match whatever their case: the same file in capitals or in small letters
// counts the same operators and constructs, and the same number of names.
TEST(WholeFiles, LetterCaseOfTheWholeFileChangesNoCount) {
  const std::string source = testing::read_file(fixture("bounded_stack.ada"));
  ParseRun original(source);
  ASSERT_TRUE(original.run());
  for (int (*convert)(int) : {::toupper, ::tolower}) {
    std::string converted = source;
    for (char& c : converted) c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    ParseRun run(converted);
    ASSERT_TRUE(run.run()) << run.notice() << " " << run.line();
    EXPECT_EQ(run.operators(), original.operators());
    EXPECT_EQ(run.constructs(), original.constructs());
    EXPECT_EQ(run.store().name_count(), original.store().name_count());
    EXPECT_EQ(run.store().repeated_references(), original.store().repeated_references());
  }
}

TEST(WholeFiles, TaskWithEntriesAndASelectLoop) {
  const std::string source = testing::read_file(fixture("print_spooler.ada"));
  ASSERT_FALSE(source.empty());
  ParseRun run(source);
  ASSERT_TRUE(run.run()) << run.notice() << " " << run.line();
  EXPECT_EQ(run.current().kind, TokenKind::EOF_TOKEN);
  EXPECT_EQ(entry(run, "Spooler"), "PACKAGE 7");
  EXPECT_EQ(entry(run, "Queue"), "TASK 5");
  EXPECT_EQ(entry(run, "Submit"), "VARIABLE 5");
  EXPECT_EQ(entry(run, "Print_Reports"), "PROCEDURE 1");
  EXPECT_EQ(entry(run, "Report"), "GLOBAL 1");
  EXPECT_EQ(run.operators(), "or 5\n+ 3\n< 1\n:= 10\n");
  EXPECT_EQ(run.constructs(), "0 0 1 1 0");
  EXPECT_EQ(run.store().max_nesting_level(), 1);
}

TEST(WholeFiles, RecordsWithDiscriminantsVariantsAndARepresentationClause) {
  const std::string source = testing::read_file(fixture("device_registers.ada"));
  ASSERT_FALSE(source.empty());
  ParseRun run(source);
  ASSERT_TRUE(run.run()) << run.notice() << " " << run.line();
  EXPECT_EQ(run.current().kind, TokenKind::EOF_TOKEN);
  const std::string counts = "names\n" + run.names() + "repeated references " +
                             std::to_string(run.store().repeated_references()) + "\noperators\n" + run.operators() +
                             "constructs " + run.constructs() + "\ndeepest " +
                             std::to_string(run.store().max_nesting_level()) + " at line " +
                             std::to_string(run.store().max_nesting_line()) + ", innermost peaks at depth 1: " +
                             std::to_string(run.store().peak_count(1)) + "\n";
  testing::expect_golden(fixture("device_registers.counts"), counts);
}

}  // namespace
}  // namespace lodestar
