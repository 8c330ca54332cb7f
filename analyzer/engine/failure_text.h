#pragma once
// The message each failure of an analysis ends with: the table both programs take it from,
// and its one-line text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/failure.h"

namespace lodestar {

/// Where the line number stands in a failure's message.
enum class FailureLineNumber {
  BEFORE_TEXT,  ///< on a line of its own before the text
  AFTER_TEXT,   ///< after the text, on its line
  NONE,         ///< not shown
};

/// The message of one named kind.
struct FailureMessage {
  FailureKind kind;                ///< the kind
  std::string_view text;           ///< the message's text
  FailureLineNumber line_number;   ///< where its line number stands
};

/// The message of every other failure, the scanner's among them.
inline constexpr std::string_view kOtherFailureText = "Error occured";

/// The message of KIND, or null for a failure that has none of its own.
const FailureMessage* failure_message_of(std::optional<FailureKind> kind);

/// The notice shown for a source in which no compilation unit was recognised.
inline constexpr std::string_view kNotCompilableNotice = "Attempting to parse a non_compilable program";

/// The message of KIND (empty: a failure of no named kind) on one line, with LINE unpadded
/// where the message shows a line number: "Constraint error occured at line 40",
/// "Tasking error occured", "Error occured". For PARSER_ERROR it is the syntax notice with
/// CONSTRUCT and the line: "Incomplete If statement at line number 12".
std::string failure_text(std::optional<FailureKind> kind, std::int64_t line, std::string_view construct);

/// True when the message of KIND shows a line number.
bool failure_shows_line(std::optional<FailureKind> kind);

}  // namespace lodestar
