#pragma once
// The questionnaire's constant data: the 47 numbered questions with their texts and
// choice texts, the three sub-prompts of the amount questions, and the rating weights.
// No logic lives here; the asking order belongs to the questionnaire and the size
// adjustment.

#include <array>
#include <string_view>

namespace lodestar {

/// How a question is answered.
enum class QuestionKind {
  AMOUNT,   ///< thousands of lines: maximum, expected and minimum (questions 1..7)
  PERCENT,  ///< a whole percentage 0..100, kept as a fraction
  YEARS,    ///< a whole number of years, asked and checked like a percentage
  CHOICE,   ///< one of three choices, kept as the rating -1, 0 or +1
};

/// One numbered question of the catalogue.
struct Question {
  int number;                               ///< 1..47
  QuestionKind kind;                        ///< how it is answered
  std::string_view text;                    ///< the text as printed, number included
  std::array<std::string_view, 3> choices;  ///< the texts after "1)   ", "2)   ", "3)   " (CHOICE only)
  int weight_index;                         ///< k of the rating weight (CHOICE only), otherwise 0
};

/// Number of questions in the catalogue.
inline constexpr int kQuestionCount = 47;
/// Number of choice questions, and of rating weights.
inline constexpr int kRatingCount = 31;

/// The whole catalogue in question-number order (entry n - 1 is question n).
const std::array<Question, kQuestionCount>& questions();
/// Question NUMBER (1..47); CONSTRAINT_ERROR outside.
const Question& question(int number);

/// The sub-prompts of every amount question, in asking order: maximum, expected, minimum.
const std::array<std::string_view, 3>& amount_prompts();

/// The rating weights in asking order of the choice questions (entry k - 1 is weight k).
const std::array<float, kRatingCount>& rating_weights();
/// Rating weight K (1..31); CONSTRAINT_ERROR outside.
float rating_weight(int k);

}  // namespace lodestar
