/*
 * Fixes the exact character counts of the command tail: where it is cut, where the file name ends
 * and which slashes count as the switch. The option and report-name tests walk tables of cases and
 * print the tail or path of a case that fails. They work on strings alone and open no file.
 */
#include "analyzer/driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lodestar {
namespace {

TEST(CommandTail, ArgumentsAfterOneBlankEach) {
  EXPECT_EQ(command_tail({}), "");
  EXPECT_EQ(command_tail({"x.ada"}), " x.ada");
  EXPECT_EQ(command_tail({"x.ada", "/S"}), " x.ada /S");
  EXPECT_EQ(command_tail({""}), " ");
  EXPECT_EQ(command_tail({"", "x.ada"}), "  x.ada");
}

TEST(CommandTail, CutTo128Characters) {
  const std::string long_name(200, 'a');
  EXPECT_EQ(command_tail({long_name, "/S"}), " " + std::string(127, 'a'));
  // The blank and the name make 127 characters, so the loop goes on to the switch; of its " /S"
  // only the blank fits, and the switch is lost.
  EXPECT_EQ(command_tail({std::string(126, 'a'), "/S"}), " " + std::string(126, 'a') + " ");
}

TEST(ReadOptions, NameSwitchAndLength) {
  struct Case {
    const char* tail;
    int last;
    bool report;
  };
  // For "  x.ada /S" the name starts with a blank, so the scan stops at i = 1 and last keeps its
  // starting value, the 9 characters after the first.
  for (const Case c : {
           Case{"", -1, false},
           Case{" ", 0, false},
           Case{" x.ada", 5, false},
           Case{" x.ada /S", 5, true},
           Case{" x.ada /s", 5, true},
           Case{" /S x.ada", 2, true},
           Case{" /s", 2, true},         // the switch alone is also the (missing) name
           Case{" x.ada/s", 7, true},    // no blank before the switch: one name, switch seen
           Case{" x.ada /", 5, false},   // a '/' that ends the tail selects nothing
           Case{" x.ada /x", 5, false},
           Case{"  x.ada /S", 9, true},  // a tail beginning with a blank is all name
           Case{" a b c", 1, false},
       }) {
    const Options o = read_options(c.tail);
    EXPECT_EQ(o.last, c.last) << '"' << c.tail << '"';
    EXPECT_EQ(o.report, c.report) << '"' << c.tail << '"';
    const std::string tail = c.tail;
    EXPECT_EQ(o.name, tail.empty() ? "" : tail.substr(1)) << '"' << c.tail << '"';
  }
}

TEST(ReportFileName, DirectoryAsTypedLastComponentLowerCasedUpToItsFirstDot) {
  struct Case {
    const char* typed;
    const char* report;
  };
  for (const Case c : {
           Case{"Test.ADA", "test.rep"},
           Case{"prog", "prog.rep"},
           Case{"x.ada", "x.rep"},
           Case{"./x.ada", "./x.rep"},
           Case{"./src.v2/Main.ada", "./src.v2/main.rep"},
           Case{"../Up/Two.Dots.ada", "../Up/two.rep"},
           Case{"/abs/Dir.d/File", "/abs/Dir.d/file.rep"},
           Case{"x.rep", "x.rep"},
       }) {
    // FileName takes the path twice, as typed and lower-cased; lowering keeps the length, so one
    // slash offset serves both.
    std::string lowered = c.typed;
    to_lower(lowered, static_cast<int>(lowered.size()));
    EXPECT_EQ(report_file_name(FileName{c.typed, lowered}), c.report) << c.typed;
  }
}

}  // namespace
}  // namespace lodestar
