/*
 * Turns a failure kind, a line number and a construct label into one line of text, driven by a
 * single constant table. A lookup finds the kind's row, and both the text builder and the
 * line-number query go through that lookup, so they agree on which kinds show a number. A kind
 * without a row, or no kind, gets the general text and shows no line.
 */
#include "analyzer/engine/failure_text.h"

#include <array>

#include "analyzer/parser/parser.h"

namespace lodestar {

namespace {

// Rows are found by kind, so their order is free. Texts with AFTER_TEXT end in a space because the
// number is appended directly.
constexpr std::array<FailureMessage, 14> kMessages = {{
    {FailureKind::PARSER_ERROR, "Parser error", FailureLineNumber::BEFORE_TEXT},
    {FailureKind::STATUS_ERROR, "Status error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::MODE_ERROR, "Mode error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::NAME_ERROR, "File name error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::USE_ERROR, "Use error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::DEVICE_ERROR, "Device error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::END_ERROR, "End error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::DATA_ERROR, "Data error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::LAYOUT_ERROR, "Layout error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::CONSTRAINT_ERROR, "Constraint error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::NUMERIC_ERROR, "Numeric error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::STORAGE_ERROR, "Storage error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::PROGRAM_ERROR, "Program error occured at line ", FailureLineNumber::AFTER_TEXT},
    {FailureKind::TASKING_ERROR, "Tasking error occured", FailureLineNumber::NONE},
}};

}  // namespace

const FailureMessage* failure_message_of(std::optional<FailureKind> kind) {
  if (!kind) return nullptr;
  // The pointer returned is into the constant table, so it stays valid and callers must not free
  // it.
  for (const FailureMessage& message : kMessages)
    if (message.kind == *kind) return &message;
  return nullptr;
}

std::string failure_text(std::optional<FailureKind> kind, std::int64_t line, std::string_view construct) {
  const FailureMessage* message = failure_message_of(kind);
  if (message == nullptr) return std::string(kOtherFailureText);
  switch (message->line_number) {
    // The row's own text is not used here. With "If statement" and 12 the result is "Incomplete If
    // statement at line number 12".
    case FailureLineNumber::BEFORE_TEXT:
      // The screen shows the syntax notice with the number, then the number again and the
      // table's text on lines of their own; one line keeps the notice and its number.
      return incomplete_notice(construct) + " " + std::to_string(line);
    case FailureLineNumber::AFTER_TEXT:
      return std::string(message->text) + std::to_string(line);
    case FailureLineNumber::NONE:
      break;
  }
  return std::string(message->text);
}

bool failure_shows_line(std::optional<FailureKind> kind) {
  const FailureMessage* message = failure_message_of(kind);
  // The null test must come first, since a kind without a row has no line_number to read.
  return message != nullptr && message->line_number != FailureLineNumber::NONE;
}

}  // namespace lodestar
