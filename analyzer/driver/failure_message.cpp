#include "analyzer/driver/failure_message.h"

#include <array>
#include <string_view>

namespace lodestar {

namespace {

/// Where the line number stands in a message.
enum class LineNumber { BEFORE_TEXT, AFTER_TEXT, NONE };

struct FailureMessage {
  FailureKind kind;
  std::string_view text;
  LineNumber line_number;
};

constexpr std::array<FailureMessage, 14> kMessages = {{
    {FailureKind::PARSER_ERROR, "Parser error", LineNumber::BEFORE_TEXT},
    {FailureKind::STATUS_ERROR, "Status error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::MODE_ERROR, "Mode error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::NAME_ERROR, "File name error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::USE_ERROR, "Use error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::DEVICE_ERROR, "Device error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::END_ERROR, "End error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::DATA_ERROR, "Data error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::LAYOUT_ERROR, "Layout error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::CONSTRAINT_ERROR, "Constraint error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::NUMERIC_ERROR, "Numeric error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::STORAGE_ERROR, "Storage error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::PROGRAM_ERROR, "Program error occured at line ", LineNumber::AFTER_TEXT},
    {FailureKind::TASKING_ERROR, "Tasking error occured", LineNumber::NONE},
}};

/// The message of every other failure, the scanner's among them.
constexpr std::string_view kOtherFailure = "Error occured";

constexpr int kLineNumberWidth = 5;

}  // namespace

void put_failure_message(Console& console, FailureKind kind, int line) {
  for (const FailureMessage& message : kMessages) {
    if (message.kind != kind) continue;
    switch (message.line_number) {
      case LineNumber::BEFORE_TEXT:
        console.put_integer(line, kLineNumberWidth);
        console.new_line();
        console.put_line(message.text);
        return;
      case LineNumber::AFTER_TEXT:
        console.put(message.text);
        console.put_integer(line, kLineNumberWidth);
        console.new_line();
        return;
      case LineNumber::NONE:
        console.put(message.text);
        console.new_line();
        return;
    }
  }
  put_unknown_failure_message(console);
}

void put_unknown_failure_message(Console& console) {
  console.put(kOtherFailure);
  console.new_line();
}

}  // namespace lodestar
