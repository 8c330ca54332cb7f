#pragma once
// The questionnaire after the size questions: questions 8 to 47 in the program's own
// order (question 30 before 21), the easy/hard rule, the requirements-stability loop and
// the rating sum.

#include "common/console.h"
#include "estimator/questionnaire/answers.h"

namespace lodestar {

/// Shown when the easy and hard percentages add up to more than 100.
inline constexpr std::string_view kEasyHardMessage = "Easy + Hard percentages exceed 100%! Reenter.";
/// Shown when the stable, slight and drastic percentages add up to more than 100.
inline constexpr std::string_view kChangeMessage = "Change percentages exceed 100%! Reenter.";

/// Asks questions 8..20, 30, then 21..29 and 31..47, filling every answer but the size.
void ask_questions(Console& console, Answers& answers);

/// Asks choice questions 21..29 and 31..47, adding each weighted rating to RATING_SUM.
void ask_later_ratings(Console& console, float& rating_sum);

}  // namespace lodestar
