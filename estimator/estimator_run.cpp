/*
 * Runs the dialogue from banner to report over one Console and turns its outcome into an exit
 * status. The size figures and the other answers are gathered first, because the model works from
 * the filled Answers and the report takes both. A Failure thrown at any step skips the remaining
 * ones and reaches the entry point, which words it from a small table.
 */
#include "estimator/estimator_run.h"

#include <string>

#include "common/console.h"
#include "common/failure.h"
#include "estimator/model/estimate_model.h"
#include "estimator/model/estimate_report.h"
#include "estimator/model/size_adjustment.h"
#include "estimator/questionnaire/answers.h"
#include "estimator/questionnaire/banner.h"
#include "estimator/questionnaire/questionnaire.h"

namespace lodestar {
namespace {

constexpr std::string_view kProgramName = "bursario";

// The reason shown for each failure that can end the dialogue.
struct FailureReason {
  FailureKind kind;
  std::string_view reason;
};

constexpr FailureReason kFailureReasons[] = {
    {FailureKind::END_ERROR, "end of input before all questions were answered"},
    {FailureKind::DATA_ERROR, "answer is not a whole number"},
    {FailureKind::CONSTRAINT_ERROR, "answer out of range"},
};

std::string failure_reason(const Failure& failure) {
  for (const FailureReason& entry : kFailureReasons)
    if (entry.kind == failure.kind()) return std::string(entry.reason);
  // A kind outside the table is shown by name, as in "unexpected failure NUMERIC_ERROR"; the
  // detail text is left out.
  return std::string("unexpected failure ") + failure_kind_name(failure.kind());
}

// clear screen; banner; size questions; questions 8..47; model; report
void run_dialogue(Console& console) {
  console.clear_screen();
  show_banner(console);
  Answers answers;
  const AdjustedSize size = ask_size(console);
  answers.size_mean = size.mean;
  answers.size_sd = size.sd;
  ask_questions(console, answers);
  const Estimate estimate = compute_estimate(answers);
  print_estimate(console, answers, estimate);
}

}  // namespace

int run_bursario(std::istream& input, std::ostream& output, std::ostream& errors) {
  Console console(input, output);
  try {
    run_dialogue(console);
  } catch (const ScreenLost&) {
    return 1;  // the caller, which owns the screen, says why
  } catch (const Failure& failure) {
    // Pushes out the dialogue so far before the error line, so the two keep their order on a
    // shared terminal.
    output.flush();
    errors << kProgramName << ": " << failure_reason(failure) << '\n';
    errors.flush();
    return 1;
  }
  output.flush();
  // The fail state persists, so an earlier failed write also gives 1.
  return output.fail() ? 1 : 0;
}

}  // namespace lodestar
