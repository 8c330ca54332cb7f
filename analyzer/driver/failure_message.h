#pragma once
// The one message each failure ends the analyzer with, written through the console.

#include "common/console.h"
#include "common/failure.h"

namespace lodestar {

/// Writes the message of KIND through the console (so it reaches the report file while the
/// copy is on), with LINE in a field of 5 where the message shows a line number.
void put_failure_message(Console& console, FailureKind kind, int line);

/// The message of a failure that is not one of the named kinds.
void put_unknown_failure_message(Console& console);

}  // namespace lodestar
