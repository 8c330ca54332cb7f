#pragma once
// The effort, schedule and cost model: from the answers to effort, productivity,
// duration, staff, documentation and computer time, each with a range factor F
// (the range of an estimate E is E / F .. F * E).

#include "estimator/questionnaire/answers.h"

namespace lodestar {

/// The model's results, all 32-bit floats, with the working values they came from.
struct Estimate {
  float log_range = 0.0f;        ///< spread of all the model's factors, in natural logarithms
  float spread_exponent = 0.0f;  ///< 0.652 / log_range
  float scale = 0.0f;            ///< normalising scale of the effort rate
  float size_ratio = 0.0f;       ///< (size mean + size sd) / size mean
  float difficulty = 0.0f;       ///< difficulty factor times the experience factor (D)
  float months_per_kslec = 0.0f; ///< effort per thousand adjusted lines

  float effort = 0.0f;         ///< person-months
  float productivity = 0.0f;   ///< lines per staff-month
  float duration = 0.0f;       ///< months
  float average_staff = 0.0f;  ///< persons
  float pages = 0.0f;          ///< documentation pages
  float pages_cost = 0.0f;     ///< thousands of dollars
  float cpu_hours = 0.0f;      ///< computer time
  float cpu_cost = 0.0f;       ///< thousands of dollars
  float slec = 0.0f;           ///< adjusted lines, 1000 * size mean

  float effort_range = 0.0f;    ///< range factor of effort and productivity
  float duration_range = 0.0f;  ///< range factor of duration
  float staff_range = 0.0f;     ///< range factor of the average staff
  float pages_range = 0.0f;     ///< range factor of the documentation
  float cpu_range = 0.0f;       ///< range factor of the CPU time
};

/// The normalised product of the three difficulty factors (language and optimisation,
/// easy and hard parts, stability of requirements).
float difficulty_factor(const Answers& answers);

/// Runs the whole model over ANSWERS (size mean above 0, deviation below the mean).
Estimate compute_estimate(const Answers& answers);

}  // namespace lodestar
