/*
 * Checks the exact text written for the failure kinds listed, with the line number fixed at 12.
 * The cases cover the three layouts: number on a line of its own before the text, number after the
 * text, and no number. Screen and report copy are compared with the same string, so a message that
 * reached only one of them would fail.
 */
#include "analyzer/driver/failure_message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace lodestar {
namespace {

TEST(FailureMessage, OneMessagePerKind) {
  struct Case {
    FailureKind kind;
    const char* text;
  };
  // The number takes a field of 5, so 12 comes out as three blanks and two digits; the fourth
  // blank after "line" belongs to the message text.
  for (const Case c : {
           Case{FailureKind::PARSER_ERROR, "   12\nParser error\n"},
           Case{FailureKind::STATUS_ERROR, "Status error occured at line    12\n"},
           Case{FailureKind::MODE_ERROR, "Mode error occured at line    12\n"},
           Case{FailureKind::NAME_ERROR, "File name error occured at line    12\n"},
           Case{FailureKind::USE_ERROR, "Use error occured at line    12\n"},
           Case{FailureKind::DEVICE_ERROR, "Device error occured at line    12\n"},
           Case{FailureKind::END_ERROR, "End error occured at line    12\n"},
           Case{FailureKind::DATA_ERROR, "Data error occured at line    12\n"},
           Case{FailureKind::LAYOUT_ERROR, "Layout error occured at line    12\n"},
           Case{FailureKind::CONSTRAINT_ERROR, "Constraint error occured at line    12\n"},
           Case{FailureKind::NUMERIC_ERROR, "Numeric error occured at line    12\n"},
           Case{FailureKind::STORAGE_ERROR, "Storage error occured at line    12\n"},
           Case{FailureKind::PROGRAM_ERROR, "Program error occured at line    12\n"},
           Case{FailureKind::TASKING_ERROR, "Tasking error occured\n"},
           Case{FailureKind::ILLEGAL_IDENTIFIER, "Error occured\n"},
           Case{FailureKind::ILLEGAL_NUMERIC_LIT, "Error occured\n"},
           Case{FailureKind::ILLEGAL_STRING_LIT, "Error occured\n"},
           Case{FailureKind::ILLEGAL_CHARACTER, "Error occured\n"},
       }) {
    // New streams and a new console for each case keep one message from running into the next.
    std::istringstream keys;
    std::ostringstream screen, report;
    Console console(keys, screen);
    console.set_report_file(&report);
    console.set_report_echo(true);
    put_failure_message(console, c.kind, 12);
    EXPECT_EQ(screen.str(), c.text) << failure_kind_name(c.kind);
    EXPECT_EQ(report.str(), c.text) << failure_kind_name(c.kind);
  }
}

}  // namespace
}  // namespace lodestar
