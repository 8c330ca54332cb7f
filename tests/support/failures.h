#pragma once
// Test helper: the kind of failure a piece of code raises.

#include <gtest/gtest.h>

#include "common/failure.h"

namespace lodestar::testing {

/// Runs BODY and returns the kind of the Failure it raises (fails the test if none).
template <typename Body>
FailureKind failure_of(Body body) {
  try {
    body();
  } catch (const Failure& failure) {
    return failure.kind();
  }
  ADD_FAILURE() << "no failure raised";
  return FailureKind::PROGRAM_ERROR;
}

}  // namespace lodestar::testing
