#pragma once
// The three answer readers of the estimator's dialogue. Each presents one question,
// reads its answer through the console, re-asks while the answer is out of range and
// returns the value the questionnaire keeps.

#include <string_view>

#include "common/console.h"
#include "estimator/questionnaire/catalogue.h"

namespace lodestar {

/// Mean and variance of one amount question, in thousands of lines.
struct AmountAnswer {
  float variance = 0.0f;  ///< (16 (E - m)(M - E) + 5 (M - m)) / 252
  float mean = 0.0f;      ///< (4 E + M + m) / 6
};

/// The fraction kept for the whole percentage VALUE: the largest 32-bit float not above VALUE / 100.
float percent_fraction(int value);

/// Reduces the answers MAXIMUM, EXPECTED, MINIMUM to a mean and a variance (64-bit integer
/// numerators, so no answer triple overflows).
AmountAnswer amount_answer(int maximum, int expected, int minimum);

/// Asks QUESTION until a percentage 0..100 is typed; returns percent_fraction of it.
float ask_percent(Console& console, std::string_view question);

/// Asks QUESTION with its three choices until 1, 2 or 3 is typed; returns the rating -1, 0 or +1.
float ask_choice(Console& console, std::string_view question, std::string_view choice_1, std::string_view choice_2,
                 std::string_view choice_3);
/// Asks the catalogue's choice question Q.
float ask_choice(Console& console, const Question& q);

/// Asks QUESTION as maximum, expected and minimum (only the maximum when it is 0).
AmountAnswer ask_amount(Console& console, std::string_view question);

}  // namespace lodestar
