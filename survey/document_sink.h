#pragma once
// Where the survey's document goes, value by value: the description of the document
// (json_document.h) makes these calls, and each sink turns them into its own form (JSON
// text, a tree of nlohmann values). Objects hold key, value, key, value ...; arrays hold
// values. A sink is given a well-formed sequence and need not check it.

#include <string_view>

namespace lodestar::survey {

/// Takes the survey's document, one call per value.
class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  /// Opens an object.
  virtual void begin_object() = 0;
  /// Closes the open object.
  virtual void end_object() = 0;
  /// Opens an array.
  virtual void begin_array() = 0;
  /// Closes the open array.
  virtual void end_array() = 0;
  /// The key of the next member of the open object (one of the document's own names, or
  /// an operator's symbol: no escapes needed).
  virtual void key(std::string_view name) = 0;
  /// A string (valid UTF-8).
  virtual void string(std::string_view text) = 0;
  /// A string that is one of the document's own words (a kind, a band, an outcome's key):
  /// plain ASCII letters, digits and underscores, so no escapes needed.
  virtual void word(std::string_view text) = 0;
  /// A whole number.
  virtual void integer(long long value) = 0;
  /// A 32-bit real: its exact value, written with the fewest digits that read back to it.
  virtual void real32(float value) = 0;
  /// A 64-bit real (a limit as given, a percentage worked out here).
  virtual void real64(double value) = 0;
  /// true or false.
  virtual void boolean(bool value) = 0;
  /// null.
  virtual void null() = 0;
};

}  // namespace lodestar::survey
