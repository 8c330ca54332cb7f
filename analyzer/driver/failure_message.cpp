#include "analyzer/driver/failure_message.h"

#include <array>
#include <string_view>

#include "analyzer/parser/parser.h"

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

/// The entry of KIND in the table, or null for a failure that has none.
const FailureMessage* message_of(std::optional<FailureKind> kind) {
  if (!kind) return nullptr;
  for (const FailureMessage& message : kMessages)
    if (message.kind == *kind) return &message;
  return nullptr;
}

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

std::string failure_text(std::optional<FailureKind> kind, int line, std::string_view construct) {
  const FailureMessage* message = message_of(kind);
  if (message == nullptr) return std::string(kOtherFailure);
  switch (message->line_number) {
    case LineNumber::BEFORE_TEXT:
      // The screen shows the syntax notice with the number, then the number again and the
      // table's text on lines of their own; one line keeps the notice and its number.
      return incomplete_notice(construct) + " " + std::to_string(line);
    case LineNumber::AFTER_TEXT:
      return std::string(message->text) + std::to_string(line);
    case LineNumber::NONE:
      break;
  }
  return std::string(message->text);
}

bool failure_shows_line(std::optional<FailureKind> kind) {
  const FailureMessage* message = message_of(kind);
  return message != nullptr && message->line_number != LineNumber::NONE;
}

}  // namespace lodestar
