/*
 * Builds an exception's text once, at construction, from a table of kind names and the optional
 * detail.
 */
#include "common/failure.h"

#include <array>

namespace lodestar {

namespace {
// Indexed by the enumerator's value, so the order must match FailureKind and a new kind needs its
// name at the same position.
constexpr std::array<const char*, 18> kKindNames = {
    "STATUS_ERROR",       "MODE_ERROR",          "NAME_ERROR",         "USE_ERROR",
    "DEVICE_ERROR",       "END_ERROR",           "DATA_ERROR",         "LAYOUT_ERROR",
    "CONSTRAINT_ERROR",   "NUMERIC_ERROR",       "STORAGE_ERROR",      "PROGRAM_ERROR",
    "TASKING_ERROR",      "PARSER_ERROR",        "ILLEGAL_IDENTIFIER", "ILLEGAL_NUMERIC_LIT",
    "ILLEGAL_STRING_LIT", "ILLEGAL_CHARACTER",
};
}  // namespace

const char* failure_kind_name(FailureKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

Failure::Failure(FailureKind kind, std::string detail)
    : kind_(kind), what_(failure_kind_name(kind)) {
  // An empty detail leaves the bare name, with no ": " after it.
  if (!detail.empty()) {
    what_ += ": ";
    what_ += detail;
  }
}

void raise_failure(FailureKind kind, std::string detail) {
  throw Failure(kind, std::move(detail));
}

}  // namespace lodestar
