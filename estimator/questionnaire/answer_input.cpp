/*
 * Reads typed integers and reduces them to the floats that the questionnaire keeps. The percentage
 * and choice readers loop until the value is in range, repeating the whole question each time. The
 * amount reader accepts any integers and leaves checks of the result to its caller.
 */
#include "estimator/questionnaire/answer_input.h"

#include <cmath>
#include <cstdint>

#include "common/numbers.h"

namespace lodestar {
namespace {

constexpr std::string_view kPercentPrompt = "?  ";
constexpr std::string_view kInvalidPercent = "Invalid percent value! Reenter.";
constexpr std::array<std::string_view, 3> kChoiceLabels = {"1)   ", "2)   ", "3)   "};
constexpr std::string_view kChoicePrompt = "Enter 1, 2 or 3: ";
constexpr std::string_view kInvalidChoice = "Invalid choice number! Reenter.";
constexpr std::string_view kAmountPrompt = ":  ";

// One sub-prompt of an amount question and its answer.
int ask_amount_value(Console& console, std::string_view prompt) {
  console.put(prompt);
  console.put(kAmountPrompt);
  return console.get_integer();
}

}  // namespace

// Rounding to the nearest float can land above VALUE / 100, as it does for 5, so the loop steps
// down toward zero until it no longer does. VALUE must not be negative, since that step would then
// raise f; ask_percent admits only 0..100.
float percent_fraction(int value) {
  // value * 100 and f * 100 are exact in double, so the comparison is exact.
  float f = static_cast<float>(value / 100.0);
  while (static_cast<double>(f) * 100.0 > value) f = std::nextafter(f, 0.0f);
  return f;
}

AmountAnswer amount_answer(int maximum, int expected, int minimum) {
  // Widened before any arithmetic, because the product below could overflow an int.
  const std::int64_t max = maximum, exp = expected, min = minimum;
  // For 20, 10, 5 this is 16 * 5 * 10 + 5 * 15 = 875. An expected value outside minimum..maximum
  // can make it negative, and the result is passed on unchanged.
  const std::int64_t spread = 16 * (exp - min) * (max - exp) + 5 * (max - min);
  const std::int64_t weighted = 4 * exp + max + min;
  AmountAnswer answer;
  answer.variance = store32(static_cast<double>(spread) / 252.0);
  answer.mean = store32(static_cast<double>(weighted) / 6.0);
  return answer;
}

float ask_percent(Console& console, std::string_view question) {
  // Starts out of range so that the question is asked at least once.
  int value = -1;
  while (value < 0 || value > 100) {
    console.put(question);
    console.put(kPercentPrompt);
    value = console.get_integer();
    if (value < 0 || value > 100) console.put_line(kInvalidPercent);
  }
  console.new_line();
  return percent_fraction(value);
}

float ask_choice(Console& console, std::string_view question, std::string_view choice_1, std::string_view choice_2,
                 std::string_view choice_3) {
  const std::array<std::string_view, 3> choices = {choice_1, choice_2, choice_3};
  int choice = 0;
  while (choice < 1 || choice > 3) {
    console.put_line(question);
    for (std::size_t i = 0; i < choices.size(); ++i) {
      console.put(kChoiceLabels[i]);
      console.put_line(choices[i]);
    }
    console.put(kChoicePrompt);
    choice = console.get_integer();
    if (choice < 1 || choice > 3) console.put_line(kInvalidChoice);
  }
  console.new_line();
  // Centres the scale on the middle choice: 1, 2, 3 become -1, 0, +1.
  return static_cast<float>(choice - 2);
}

float ask_choice(Console& console, const Question& q) {
  return ask_choice(console, q.text, q.choices[0], q.choices[1], q.choices[2]);
}

AmountAnswer ask_amount(Console& console, std::string_view question) {
  const auto& prompts = amount_prompts();
  int maximum = 0, expected = 0, minimum = 0;
  console.put_line(question);
  maximum = ask_amount_value(console, prompts[0]);
  // With a maximum of 0 the other two stay 0, so mean and variance are both 0 and the size
  // dialogue can take a zero mean as "none".
  if (maximum != 0) {
    expected = ask_amount_value(console, prompts[1]);
    minimum = ask_amount_value(console, prompts[2]);
  }
  const AmountAnswer answer = amount_answer(maximum, expected, minimum);
  console.new_line();
  return answer;
}

}  // namespace lodestar
