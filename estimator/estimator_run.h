#pragma once
// One whole run of the estimator: banner, questionnaire, model and report.

#include <istream>
#include <ostream>

namespace lodestar {

/// Runs bursario reading answers from INPUT, writing the dialogue and the estimate to
/// OUTPUT; an input failure writes one "bursario: ..." line to ERRORS instead of going on.
/// Returns the exit status: 0 after the estimate, 1 after an input failure or when OUTPUT
/// could not be written (then nothing is written to ERRORS: whoever owns OUTPUT knows why).
int run_bursario(std::istream& input, std::ostream& output, std::ostream& errors);

}  // namespace lodestar
