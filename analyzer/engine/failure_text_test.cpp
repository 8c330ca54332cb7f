/*
 * Checks the one-line texts and the line-number query against a table of kinds, using one fixed
 * line and construct for every row. A kind with no message of its own and an empty kind are both
 * expected to give the general text.
 */
#include "analyzer/engine/failure_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lodestar {
namespace {

// The one-line text of each failure: the same words as the screen's message, the number
// unpadded, and the syntax notice for a syntax failure.
TEST(FailureText, OneLineTextPerKind) {
  struct Case {
    std::optional<FailureKind> kind;
    const char* text;
    bool shows_line;
  };
  // Case is copied from a braced list, and the expected texts are literals, so no row depends on
  // another.
  for (const Case c : {
           Case{FailureKind::PARSER_ERROR, "Incomplete If statement at line number 12", true},
           Case{FailureKind::STATUS_ERROR, "Status error occured at line 12", true},
           Case{FailureKind::NAME_ERROR, "File name error occured at line 12", true},
           Case{FailureKind::USE_ERROR, "Use error occured at line 12", true},
           Case{FailureKind::CONSTRAINT_ERROR, "Constraint error occured at line 12", true},
           Case{FailureKind::NUMERIC_ERROR, "Numeric error occured at line 12", true},
           Case{FailureKind::STORAGE_ERROR, "Storage error occured at line 12", true},
           Case{FailureKind::PROGRAM_ERROR, "Program error occured at line 12", true},
           Case{FailureKind::TASKING_ERROR, "Tasking error occured", false},
           Case{FailureKind::ILLEGAL_STRING_LIT, "Error occured", false},
           Case{std::nullopt, "Error occured", false},
       }) {
    const std::string name = c.kind ? failure_kind_name(*c.kind) : "no named kind";
    // The construct is passed for every kind, which also shows that only the syntax notice uses
    // it.
    EXPECT_EQ(failure_text(c.kind, 12, "If statement"), c.text) << name;
    EXPECT_EQ(failure_shows_line(c.kind), c.shows_line) << name;
  }
  EXPECT_EQ(failure_text(FailureKind::USE_ERROR, 0, ""), "Use error occured at line 0");
}

}  // namespace
}  // namespace lodestar
