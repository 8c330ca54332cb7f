#pragma once
// The failure kinds both programs raise, carried by one exception type.

#include <exception>
#include <string>

namespace lodestar {

/// Every failure the programs know by name.
enum class FailureKind {
  STATUS_ERROR,      ///< file not open or already open
  MODE_ERROR,        ///< file used against its direction
  NAME_ERROR,        ///< no file of that name
  USE_ERROR,         ///< operation refused by the file system
  DEVICE_ERROR,      ///< device failure
  END_ERROR,         ///< read past the end of input
  DATA_ERROR,        ///< input text is not a number of the expected form
  LAYOUT_ERROR,      ///< text layout limit exceeded
  CONSTRAINT_ERROR,  ///< a value outside its declared range
  NUMERIC_ERROR,     ///< integer overflow, division by zero, invalid real arithmetic
  STORAGE_ERROR,     ///< memory exhausted (or nesting too deep to recurse)
  PROGRAM_ERROR,     ///< a subprogram left without a result
  TASKING_ERROR,     ///< tasking failure (never raised here, but mapped)
  PARSER_ERROR,      ///< the parser met a construct it could not complete
  ILLEGAL_IDENTIFIER,   ///< malformed identifier
  ILLEGAL_NUMERIC_LIT,  ///< malformed numeric literal
  ILLEGAL_STRING_LIT,   ///< malformed string literal
  ILLEGAL_CHARACTER,    ///< a character that starts no token
};

/// The upper-case name of a kind ("CONSTRAINT_ERROR"), for diagnostics and tests.
const char* failure_kind_name(FailureKind kind);

/// The one exception type: a kind plus a short developer-facing detail.
class Failure : public std::exception {
 public:
  /// A failure of KIND; DETAIL says where it was raised (never shown to users).
  explicit Failure(FailureKind kind, std::string detail = {});
  /// The kind of failure.
  FailureKind kind() const { return kind_; }
  /// "KIND: detail".
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  FailureKind kind_;
  std::string what_;
};

/// Throws Failure(KIND, DETAIL).
[[noreturn]] void raise_failure(FailureKind kind, std::string detail = {});

}  // namespace lodestar
