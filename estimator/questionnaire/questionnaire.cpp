#include "estimator/questionnaire/questionnaire.h"

#include "common/numbers.h"
#include "estimator/questionnaire/answer_input.h"
#include "estimator/questionnaire/catalogue.h"

namespace lodestar {
namespace {

// A stable percentage at or above this leaves nothing to ask about change.
constexpr float kStableLimit = 0.99f;

// rating := choice question NUMBER; sum := sum + weight(k) * rating
void ask_rating(Console& console, int number, float& rating_sum) {
  const Question& q = question(number);
  const float rating = ask_choice(console, q);
  rating_sum = store32(rating_sum + static_cast<double>(rating_weight(q.weight_index)) * rating);
}

float ask_percent_question(Console& console, int number) { return ask_percent(console, question(number).text); }

// easy (question 15) then hard (question 16) until they add up to 100 or less
void ask_easy_and_hard(Console& console, Answers& a) {
  a.easy_fraction = ask_percent_question(console, 15);
  if (a.easy_fraction == 1.0f) {
    a.hard_fraction = 0.0f;
    return;
  }
  a.hard_fraction = ask_percent_question(console, 16);
  while (static_cast<double>(a.easy_fraction) + a.hard_fraction > 1.0) {
    console.put_line(kEasyHardMessage);
    a.hard_fraction = ask_percent_question(console, 16);
  }
}

// { stable [slight] [drastic] } until the three add up to 100 or less
void ask_stability(Console& console, Answers& a) {
  do {
    a.stable_fraction = ask_percent_question(console, 18);
    if (a.stable_fraction < kStableLimit) a.slight_fraction = ask_percent_question(console, 19);
    if (static_cast<double>(a.stable_fraction) + a.slight_fraction < kStableLimit)
      a.drastic_fraction = ask_percent_question(console, 20);
    a.rest_fraction = store32(1.0 - a.stable_fraction - a.slight_fraction - a.drastic_fraction);
    if (a.rest_fraction < 0.0f) console.put_line(kChangeMessage);
  } while (a.rest_fraction < 0.0f);
}

}  // namespace

void ask_questions(Console& console, Answers& a) {
  a.rating_sum = 0.0f;
  for (int number : {8, 9, 10, 11}) ask_rating(console, number, a.rating_sum);
  a.assembly_fraction = ask_percent_question(console, 12);
  a.storage_fraction = ask_percent_question(console, 13);
  a.timing_fraction = ask_percent_question(console, 14);
  ask_easy_and_hard(console, a);
  ask_rating(console, 17, a.rating_sum);
  ask_stability(console, a);
  // The years are asked and checked like a percentage; the fraction goes back to years.
  a.staff_years = store32(100.0 * ask_percent_question(console, 30));
  ask_later_ratings(console, a.rating_sum);
}

void ask_later_ratings(Console& console, float& rating_sum) {
  for (int number = 21; number <= 29; ++number) ask_rating(console, number, rating_sum);
  for (int number = 31; number <= 47; ++number) ask_rating(console, number, rating_sum);
}

}  // namespace lodestar
