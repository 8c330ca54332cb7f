#pragma once
// The one message each failure ends the analyzer with.

#include <optional>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/failure.h"

namespace lodestar {

/// Writes the message of KIND through the console (so it reaches the report file while the
/// copy is on), with LINE in a field of 5 where the message shows a line number.
void put_failure_message(Console& console, FailureKind kind, int line);

/// The message of a failure that is not one of the named kinds.
void put_unknown_failure_message(Console& console);

/// The message of KIND (empty: a failure of no named kind) on one line, with LINE unpadded
/// where the message shows a line number: "Constraint error occured at line 40",
/// "Tasking error occured", "Error occured". For PARSER_ERROR it is the syntax notice with
/// CONSTRUCT and the line: "Incomplete If statement at line number 12".
std::string failure_text(std::optional<FailureKind> kind, int line, std::string_view construct);

/// True when the message of KIND shows a line number.
bool failure_shows_line(std::optional<FailureKind> kind);

}  // namespace lodestar
