#pragma once
// The estimate table printed at the end of a run.

#include "common/console.h"
#include "estimator/model/estimate_model.h"
#include "estimator/questionnaire/answers.h"

namespace lodestar {

/// Prints the adjusted size of ANSWERS and every estimate of ESTIMATE with its range.
void print_estimate(Console& console, const Answers& answers, const Estimate& estimate);

}  // namespace lodestar
