/*
 * Turns one set of answers into a full Estimate in a single pass, keeping no state between calls.
 * compute_estimate first derives the values that depend only on the constants and rating weights,
 * then the range factors, then difficulty and the chain from effort to duration, staff and
 * productivity. Later steps read fields that earlier ones set, so their order matters.
 */
#include "estimator/model/estimate_model.h"

#include <cmath>

#include "common/numbers.h"
#include "estimator/model/model_constants.h"
#include "estimator/questionnaire/catalogue.h"

namespace lodestar {
namespace {

using namespace model;

// 1 + the three language and optimisation weights, in the order the model adds them.
double weight_sum() {
  return 1.0 + static_cast<double>(kAssemblyWeight) + kTimingWeight + kStorageWeight;
}

// exp(sqrt(ln(U)^2 + (B * B) * ln(X)^2))
float range_factor(float uncertainty, double exponent, float x) {
  // Squaring the logarithms keeps the factor at 1 or more and treats X and 1/X alike. For effort,
  // ln 1.73 = 0.548 and ln 1.172 = 0.159 combine to 0.571, and exp(0.571) is about 1.77.
  const double lu = std::log(static_cast<double>(uncertainty));
  const double lx = std::log(static_cast<double>(x));
  return store32(std::exp(std::sqrt(lu * lu + (exponent * exponent) * (lx * lx))));
}

// LOG_RANGE: the rating weights' magnitudes plus the spread of the difficulty factors.
float log_range() {
  float sum = 0.0f;
  for (float weight : rating_weights()) sum = store32(sum + std::fabs(static_cast<double>(weight)));
  // Subtracting the logarithm of the 0.4 floor adds to the spread: 23.837 + ln 1.5 + ln 2.5 + ln
  // 2.3 + ln 3.55 = 27.2586.
  return store32(((sum + std::log(static_cast<double>(kHardFactor) / kEasyFactor)) -
                  std::log(static_cast<double>(kExperienceFloor))) +
                 std::log(static_cast<double>(kUnstableFactor)) + std::log(weight_sum()));
}

// The experience factor applied to D: 1 - 0.06 * years, never below 0.4.
float apply_experience(float d, float staff_years) {
  const float e = store32(1.0 - static_cast<double>(kExperienceStep) * staff_years);
  return e < kExperienceFloor ? store32(static_cast<double>(d) * kExperienceFloor) : store32(static_cast<double>(d) * e);
}

}  // namespace

float difficulty_factor(const Answers& a) {
  float p = store32(1.0 + static_cast<double>(kAssemblyWeight) * a.assembly_fraction +
                    static_cast<double>(kStorageWeight) * a.storage_fraction +
                    static_cast<double>(kTimingWeight) * a.timing_fraction);
  // The part that is neither easy nor hard counts with factor 1, so half easy and half hard gives
  // 0.4 + 0.6 = 1.
  p = store32(p * ((static_cast<double>(kHardFactor) * a.hard_fraction +
                    ((1.0 - a.hard_fraction) - a.easy_fraction)) +
                   static_cast<double>(kEasyFactor) * a.easy_fraction));
  // The four stability fractions are expected to add up to 1; nothing here checks it.
  p = store32(p * (a.stable_fraction + static_cast<double>(kSlightChangeFactor) * a.slight_fraction +
                   static_cast<double>(kDrasticChangeFactor) * a.drastic_fraction +
                   static_cast<double>(kUnstableFactor) * a.rest_fraction));
  // Geometric mean of the lowest product, 0.8 * 0.4 = 0.32, and the highest, 3.55 * 1.2 * 2.3 =
  // 9.798: about 1.7707. The experience floor belongs here although experience itself is applied
  // later.
  const double divisor = std::sqrt(static_cast<double>(kHardFactor) * kEasyFactor * weight_sum() *
                                   kExperienceFloor * kUnstableFactor);
  return store32(p / divisor);
}

Estimate compute_estimate(const Answers& a) {
  Estimate e;
  e.log_range = log_range();
  e.spread_exponent = store32(static_cast<double>(kSpreadNumerator) / e.log_range);
  e.scale = store32(std::sqrt(static_cast<double>(kHardFactor) * kEasyFactor * kExperienceFloor *
                              kUnstableFactor * weight_sum()) /
                    kScaleDivisor);
  e.size_ratio = store32((static_cast<double>(a.size_mean) + a.size_sd) / a.size_mean);

  e.effort_range = range_factor(kEffortUncertainty, 1.0, e.size_ratio);
  e.pages_range = range_factor(kPagesUncertainty, kPagesExponent, e.size_ratio);
  e.cpu_range = range_factor(kCpuUncertainty, kCpuExponent, e.size_ratio);
  // Duration and staff are derived from effort, so their ranges build on effort_range, which must
  // be set first.
  e.duration_range = range_factor(kDurationUncertainty, kDurationExponent, e.effort_range);
  e.staff_range = range_factor(kStaffUncertainty, 1.0 - kDurationExponent, e.effort_range);

  e.difficulty = apply_experience(difficulty_factor(a), a.staff_years);
  const double d = e.difficulty;
  e.months_per_kslec =
      store32(e.scale * std::pow((d * d) * std::exp(static_cast<double>(a.rating_sum)), e.spread_exponent));
  e.effort = store32(e.months_per_kslec * std::pow(static_cast<double>(a.size_mean), kSizeExponent));
  e.duration = store32(kDurationCoefficient * std::pow(static_cast<double>(e.effort), kDurationExponent));
  // The coefficients cancel and the exponents add up to 1, so duration * staff = effort: 15.57 *
  // 1.672 = 26.03.
  e.average_staff = store32((1.0 / kDurationCoefficient) *
                            std::pow(static_cast<double>(e.effort), 1.0 - kDurationExponent));
  e.pages = store32(kPagesCoefficient * std::pow(static_cast<double>(a.size_mean), kPagesExponent));
  e.cpu_hours = store32(kCpuCoefficient *
                        std::pow(a.size_mean * (a.assembly_fraction + static_cast<double>(kNonAssemblyCpuFactor) *
                                                                          (1.0 - a.assembly_fraction)),
                                 kCpuExponent));
  // A team of less than one person is one person working for the whole effort.
  if (e.average_staff < 1.0f) {
    // Reached when effort is below about 11.72. Replacing both values keeps duration * staff equal
    // to effort; the range factors stay as computed.
    e.average_staff = 1.0f;
    e.duration = e.effort;
  }
  e.cpu_cost = store32(static_cast<double>(e.cpu_hours) * kCostPerCpuHour);
  e.pages_cost = store32((static_cast<double>(e.pages) * kDollarsPerPage) / 1000.0);
  e.slec = store32(1000.0 * a.size_mean);
  e.productivity = store32(static_cast<double>(e.slec) / e.effort);
  return e;
}

}  // namespace lodestar
