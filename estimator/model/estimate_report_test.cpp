#include "estimator/model/estimate_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "common/numbers.h"
#include "estimator/questionnaire/answer_input.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

std::string report(const Answers& a, const Estimate& e) {
  std::istringstream input;
  std::ostringstream screen;
  Console console(input, screen);
  print_estimate(console, a, e);
  return screen.str();
}

// New code 20/10/5, no existing code, percentages 0 but stable 100, five years, ratings 2.
TEST(PrintEstimate, ReferenceScreen) {
  const AmountAnswer new_code = amount_answer(20, 10, 5);
  Answers a;
  a.size_mean = new_code.mean;
  a.size_sd = store32(std::sqrt(static_cast<double>(new_code.variance)));
  a.stable_fraction = 1.0f;
  a.staff_years = store32(100.0 * percent_fraction(5));
  testing::expect_golden(testing::source_dir() / "estimator/model/testdata/reference_report.out",
                         report(a, compute_estimate(a)));
}

// Seven integer digits widen the field and push the rest of the row to the right;
// productivity's bounds divide and multiply by the effort range.
TEST(PrintEstimate, WideFiguresAndProductivityBounds) {
  Answers a;
  a.size_mean = 1234.5f;
  a.size_sd = 100.0f;
  Estimate e;
  e.slec = 1234500.0f;
  e.productivity = 400.0f;
  e.effort = 3000.0f;
  e.effort_range = 2.0f;
  e.duration_range = e.staff_range = e.pages_range = e.cpu_range = 1.0f;
  const std::string s = report(a, e);
  EXPECT_NE(s.find("\nAdjusted Lines of Code 1234500.0 SLEC            1134500.0    -   1334500.0\n"
                   "                   +/- 100000.0 SLEC\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("\nStaff Productivity     400.0 SLEC/staff-month      200.0    -      800.0\n"), std::string::npos)
      << s;
  EXPECT_NE(s.find("\nEffort                3000.0 person-months        1500.0    -     6000.0\n"), std::string::npos)
      << s;
}

}  // namespace
}  // namespace lodestar
