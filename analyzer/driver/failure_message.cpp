/*
 * Looks up the message for a failure kind and writes it with the line number before it, after it
 * or left out, as the entry found says.
 */
#include "analyzer/driver/failure_message.h"

#include "analyzer/engine/failure_text.h"

namespace lodestar {

namespace {

constexpr int kLineNumberWidth = 5;

}  // namespace

void put_failure_message(Console& console, FailureKind kind, int line) {
  const FailureMessage* message = failure_message_of(kind);
  // A kind without an entry still ends the run with a message, the general one.
  if (message == nullptr) {
    put_unknown_failure_message(console);
    return;
  }
  // With no default, a new FailureLineNumber value needs a case here, or its message is not
  // written.
  switch (message->line_number) {
    case FailureLineNumber::BEFORE_TEXT:
      console.put_integer(line, kLineNumberWidth);
      console.new_line();
      console.put_line(message->text);
      return;
    case FailureLineNumber::AFTER_TEXT:
      console.put(message->text);
      console.put_integer(line, kLineNumberWidth);
      console.new_line();
      return;
    case FailureLineNumber::NONE:
      console.put(message->text);
      console.new_line();
      return;
  }
}

void put_unknown_failure_message(Console& console) {
  console.put(kOtherFailureText);
  console.new_line();
}

}  // namespace lodestar
