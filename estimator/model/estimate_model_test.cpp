/*
 * Checks the model against known figures, starting from one reference set of answers that each
 * test copies and changes in a field or two. One case pins nearly the whole chain of results to
 * the digits given; the others isolate ratings, experience, the difficulty factors, the one-person
 * minimum and computer time. Expected ratios are taken against the reference, so the normalising
 * divisor cancels out.
 */
#include "estimator/model/estimate_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numbers.h"
#include "estimator/questionnaire/answer_input.h"
#include "estimator/questionnaire/catalogue.h"

namespace lodestar {
namespace {

// New code 20/10/5 and no existing code, every percentage 0 but stable 100, five years of
// experience, every rating 2.
Answers reference_answers() {
  // Gives mean 65 / 6 = 10.8333 and variance 875 / 252 = 3.472, so the deviation is about 1.863
  // thousand lines. Fields not set below keep the defaults of Answers.
  const AmountAnswer new_code = amount_answer(20, 10, 5);
  Answers a;
  a.size_mean = new_code.mean;
  a.size_sd = store32(std::sqrt(static_cast<double>(new_code.variance)));
  a.stable_fraction = percent_fraction(100);
  a.rest_fraction = 0.0f;
  // percent_fraction never exceeds 5 / 100, so the years may lie a hair below 5 rather than above.
  a.staff_years = store32(100.0 * percent_fraction(5));
  return a;
}

// Half a unit in the last digit of a value given to SIGNIFICANT digits.
double half_unit(double value, int significant) {
  // The exponent finds the place of the last digit given: 27.2586 to 6 digits has floor(log10) =
  // 1, so the tolerance is 0.5 * 10^-4. VALUE must not be zero, which has no leading digit.
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) + 1 - significant);
}

TEST(ComputeEstimate, ReferenceCase) {
  const Answers a = reference_answers();
  const Estimate e = compute_estimate(a);
  const struct {
    const char* name;
    double actual, expected;
    int significant;
  } values[] = {
      {"LOG_RANGE", e.log_range, 27.2586, 6},
      {"SPREAD_EXPONENT", e.spread_exponent, 0.023919, 5},
      {"SCALE", e.scale, 2.51162, 6},
      {"DIFFICULTY_FACTOR", difficulty_factor(a), 0.564750, 6},
      {"D", e.difficulty, 0.395325, 6},
      {"MONTHS_PER_KSLEC", e.months_per_kslec, 2.40256, 6},
      {"EFFORT", e.effort, 26.0277, 6},
      {"DURATION", e.duration, 15.5709, 6},
      {"AVERAGE_STAFF", e.average_staff, 1.67156, 6},
      {"PAGES", e.pages, 852.689, 6},
      {"PAGES_COST", e.pages_cost, 25.5807, 6},
      {"CPU_HOURS", e.cpu_hours, 575.142, 6},
      {"PRODUCTIVITY", e.productivity, 416.223, 6},
      {"SIZE_RATIO", e.size_ratio, 1.17201, 6},
      {"EFFORT_RANGE", e.effort_range, 1.76940, 6},
      {"PAGES_RANGE", e.pages_range, 1.25143, 6},
      {"CPU_RANGE", e.cpu_range, 1.54211, 6},
      {"DURATION_RANGE", e.duration_range, 1.56446, 6},
      {"STAFF_RANGE", e.staff_range, 1.75427, 6},
  };
  for (const auto& v : values) EXPECT_NEAR(v.actual, v.expected, half_unit(v.expected, v.significant)) << v.name;
  // Compared exactly because the cost per CPU hour is 0, so no rounding can enter.
  EXPECT_EQ(e.cpu_cost, 0.0f);
  EXPECT_FLOAT_EQ(e.slec, 1000.0f * a.size_mean);
}

TEST(ComputeEstimate, EveryRatingOne) {
  Answers a = reference_answers();
  float sum = 0.0f;
  // Choice 1 is kept as rating -1, so each weight is subtracted. The weights add up to a negative
  // number, which makes the sum positive and raises effort from 26.03 to 46.03, a factor of
  // exp(23.837 * 0.023919) = 1.769.
  for (float weight : rating_weights()) sum = store32(sum - static_cast<double>(weight));
  a.rating_sum = sum;
  EXPECT_NEAR(a.rating_sum, 23.837, half_unit(23.837, 5));
  EXPECT_NEAR(compute_estimate(a).effort, 46.0312, half_unit(46.0312, 6));
}

// E = 1 - 0.06 * years, floored at 0.4: 0 years leaves D alone, 10 reaches the floor, 20 stays on it.
TEST(ComputeEstimate, ExperienceFactor) {
  const struct {
    float years;
    double factor;
  } cases[] = {{0.0f, 1.0}, {5.0f, 0.7}, {10.0f, 0.4}, {20.0f, 0.4}, {100.0f, 0.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    Answers a = reference_answers();
    a.staff_years = c.years;
    // difficulty_factor does not read staff_years, so the quotient of the two is the experience
    // factor alone.
    EXPECT_NEAR(compute_estimate(a).difficulty, difficulty_factor(a) * c.factor, 1e-6);
  }
}

// Each of the three difficulty factors on its own, against the reference (stable 100, all else 0).
TEST(DifficultyFactor, Factors) {
  const float base = difficulty_factor(reference_answers());
  // Cases that move requirements away from stable also clear stable_fraction, so that the
  // fractions still add up to 1. Full optimisation gives 1 + 1.01 + 0.72 = 2.73.
  const struct {
    const char* name;
    void (*change)(Answers&);
    double ratio;
  } cases[] = {
      {"all unstable", [](Answers& a) { a.stable_fraction = 0.0f, a.rest_fraction = 1.0f; }, 2.3},
      {"all slight", [](Answers& a) { a.stable_fraction = 0.0f, a.slight_fraction = 1.0f; }, 1.35},
      {"all drastic", [](Answers& a) { a.stable_fraction = 0.0f, a.drastic_fraction = 1.0f; }, 1.9},
      {"all hard", [](Answers& a) { a.hard_fraction = 1.0f; }, 1.2},
      {"all easy", [](Answers& a) { a.easy_fraction = 1.0f; }, 0.8},
      {"half easy, half hard", [](Answers& a) { a.easy_fraction = 0.5f, a.hard_fraction = 0.5f; }, 1.0},
      {"all assembly", [](Answers& a) { a.assembly_fraction = 1.0f; }, 1.82},
      {"all optimised", [](Answers& a) { a.storage_fraction = 1.0f, a.timing_fraction = 1.0f; }, 2.73},
  };
  for (const auto& c : cases) {
    Answers a = reference_answers();
    c.change(a);
    EXPECT_NEAR(difficulty_factor(a) / base, c.ratio, 1e-6) << c.name;
  }
}

// A small effort makes less than one person: staff 1.0 and the duration is the effort.
TEST(ComputeEstimate, StaffBelowOne) {
  Answers a = reference_answers();
  a.size_mean = 2.0f;
  a.size_sd = 0.5f;
  const Estimate e = compute_estimate(a);
  // Guards the premise: below about 11.72 person-months effort^0.644 is less than 4.88, so staff
  // falls under one. Here effort is 2 * 2.40256 = 4.8.
  ASSERT_LT(e.effort, 11.72f);
  EXPECT_EQ(e.average_staff, 1.0f);
  EXPECT_EQ(e.duration, e.effort);
}

// The CPU time base is size * (assembly + 2.4 * the rest); its cost is always zero.
TEST(ComputeEstimate, CpuTime) {
  Answers a = reference_answers();
  const Estimate none = compute_estimate(a);
  a.assembly_fraction = 1.0f;
  const Estimate all = compute_estimate(a);
  // Size and coefficient cancel in the quotient, leaving only the 2.4 factor raised to the CPU
  // exponent.
  EXPECT_NEAR(none.cpu_hours / all.cpu_hours, std::pow(2.4, 0.96), 1e-5);
  EXPECT_NEAR(all.cpu_hours, 25.2 * std::pow(a.size_mean, 0.96), 1e-3);
  EXPECT_EQ(none.cpu_cost, 0.0f);
  EXPECT_EQ(all.cpu_cost, 0.0f);
}

}  // namespace
}  // namespace lodestar
