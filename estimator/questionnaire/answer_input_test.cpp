/*
 * Checks how typed whole numbers become size amounts, percentage fractions and choice ratings, and
 * what the screen shows meanwhile. The pure conversions are tested first; the asking functions
 * then run against a Dialogue that feeds a string as keyboard input and keeps the output for a
 * byte-for-byte comparison. Typed input is not echoed into that output, so prompts and error
 * messages follow each other directly in the expected texts.
 */
#include "estimator/questionnaire/answer_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "common/failure.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

using testing::expect_same_bytes;

// A console over a string of typed answers, with the screen kept.
struct Dialogue {
  // The console is built from both streams, so it must stay declared after them: members are
  // initialized in declaration order, whatever this list says.
  explicit Dialogue(const std::string& typed) : input(typed), console(input, screen) {}
  std::istringstream input;
  std::ostringstream screen;
  Console console;
};

// The fraction of V is the largest float not above V / 100; with a float nearest to
// V / 100 instead, stable 99 would skip question 19 and easy 60 + hard 40 would fail.
TEST(PercentFraction, LargestFloatNotAboveTheQuotient) {
  for (int v = 0; v <= 100; ++v) {
    SCOPED_TRACE(v);
    const float f = percent_fraction(v);
    const float above = std::nextafter(f, std::numeric_limits<float>::infinity());
    // A float times 100 fits a double exactly, so neither comparison is blurred by rounding.
    EXPECT_LE(static_cast<double>(f) * 100.0, v);
    EXPECT_GT(static_cast<double>(above) * 100.0, v);
  }
  EXPECT_EQ(percent_fraction(0), 0.0f);
  EXPECT_EQ(percent_fraction(50), 0.5f);
  EXPECT_EQ(percent_fraction(100), 1.0f);
  EXPECT_LT(percent_fraction(99), 0.99f);
  // Added as double on purpose: 0.6f + 0.4f is about 1.00000003 there, but a float sum would round
  // to 1.0f and hide the excess.
  EXPECT_LE(static_cast<double>(percent_fraction(60)) + percent_fraction(40), 1.0);
}

// Mean (4E + M + m) / 6 and variance (16 (E - m)(M - E) + 5 (M - m)) / 252, in 64 bits.
TEST(AmountAnswer, MeanAndVariance) {
  const struct {
    int maximum, expected, minimum;
    // First row by hand: mean (40 + 20 + 5) / 6 = 65 / 6, variance (16 * 5 * 10 + 5 * 15) / 252 =
    // 875 / 252.
    double mean, variance;
  } cases[] = {
      {20, 10, 5, 65.0 / 6, 875.0 / 252},
      {0, 0, 0, 0.0, 0.0},
      {10, 10, 10, 10.0, 0.0},
      {20, 1, -17, 7.0 / 6, 5657.0 / 252},
      {5, 10, 0, 45.0 / 6, -775.0 / 252},          // expected above the maximum: negative variance
      {300, 200, 100, 200.0, 161000.0 / 252},      // 16 * 100 * 100 passes 32767
      {32767, -32768, 32767, -65538.0 / 6, -16.0 * 65535 * 65535 / 252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.maximum) + " " + std::to_string(c.expected) + " " + std::to_string(c.minimum));
    const AmountAnswer a = amount_answer(c.maximum, c.expected, c.minimum);
    EXPECT_FLOAT_EQ(a.mean, static_cast<float>(c.mean));
    EXPECT_FLOAT_EQ(a.variance, static_cast<float>(c.variance));
  }
}

TEST(AskAmount, ThreeValuesScreen) {
  Dialogue d("20\n10\n5\n");
  const AmountAnswer a = ask_amount(d.console, question(1).text);
  // The three prompts share one line because only the user's Enter key would break it; the single
  // line end comes after the last value.
  expect_same_bytes(
      "1.  How much new code is to be produced (completely new modules)?\n"
      "   Maximum value , kilo-lines executable source(99% confidence level):  "
      "   Expected value, kilo-lines executable source                      :  "
      "   Minimum value , kilo-lines executable source(99% confidence level):  \n",
      d.screen.str());
  EXPECT_FLOAT_EQ(a.mean, 65.0f / 6);
  EXPECT_FLOAT_EQ(a.variance, 875.0f / 252);
}

// A maximum of 0 asks nothing more: the next number stays for the next question.
TEST(AskAmount, MaximumZeroAsksNothingMore) {
  Dialogue d("0 7");
  const AmountAnswer a = ask_amount(d.console, question(2).text);
  expect_same_bytes(
      "2.  How much code exists in modules requiring modification?\n"
      "   Maximum value , kilo-lines executable source(99% confidence level):  \n",
      d.screen.str());
  EXPECT_EQ(a.mean, 0.0f);
  EXPECT_EQ(a.variance, 0.0f);
  // Reading 7 here proves that the expected and minimum values were not taken from the input.
  EXPECT_EQ(d.console.get_integer(), 7);
}

// 150 is refused and the question is put again in full, with the message landing on the line of
// the refused prompt.
TEST(AskPercent, ReasksOutOfRange) {
  Dialogue d("150\n20\n");
  EXPECT_EQ(ask_percent(d.console, question(12).text), percent_fraction(20));
  expect_same_bytes(
      "12. What percent of the programming task is in Assembly language?  Invalid percent value! Reenter.\n"
      "12. What percent of the programming task is in Assembly language?  \n",
      d.screen.str());
}

TEST(AskPercent, Bounds) {
  const struct {
    const char* typed;
    int accepted;
    int rejected;
  } cases[] = {{"0", 0, 0}, {"100", 100, 0}, {"-1 101 7", 7, 2}, {"-32768 32767 100", 100, 2}};
  // Both ends, 0 and 100, are accepted. The values -32768 and 32767 still pass the console as
  // integers and are refused only as percentages, so they lead to a new question and not to a
  // failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialogue d(c.typed);
    EXPECT_EQ(ask_percent(d.console, "Q"), percent_fraction(c.accepted));
    std::string expected;
    for (int i = 0; i < c.rejected; ++i) expected += "Q?  Invalid percent value! Reenter.\n";
    expected += "Q?  \n";
    expect_same_bytes(expected, d.screen.str());
  }
}

TEST(AskChoice, ReasksTheWholeQuestion) {
  Dialogue d("5\n2\n");
  EXPECT_EQ(ask_choice(d.console, question(10)), 0.0f);
  // No line end follows the last prompt, so the message for the refused 5 continues that line.
  const std::string shown =
      "10. Overall complexity of program and data base architecture\n"
      "1)   high\n"
      "2)   medium\n"
      "3)   low\n"
      "Enter 1, 2 or 3: ";
  expect_same_bytes(shown + "Invalid choice number! Reenter.\n" + shown + "\n", d.screen.str());
}

// The rating is the choice number minus 2; 0 and 4, just outside the choices, are each refused
// once before 3 gives 1.0.
TEST(AskChoice, RatingOfEachChoice) {
  const struct {
    const char* typed;
    float rating;
    int rejected;
  } cases[] = {{"1", -1.0f, 0}, {"2", 0.0f, 0}, {"3", 1.0f, 0}, {"0 4 3", 1.0f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialogue d(c.typed);
    EXPECT_EQ(ask_choice(d.console, "Q", "a", " ", "c"), c.rating);
    // Choice 2 is a single blank, as in questions 37 and 46, and is still listed and can be
    // chosen.
    const std::string shown = "Q\n1)   a\n2)    \n3)   c\nEnter 1, 2 or 3: ";
    std::string expected;
    for (int i = 0; i < c.rejected; ++i) expected += shown + "Invalid choice number! Reenter.\n";
    expect_same_bytes(expected + shown + "\n", d.screen.str());
  }
}

// Input failures are the console's, passed on untouched.
TEST(AnswerInput, InputFailuresPropagate) {
  // No input, a word and a number too large for the console: none of them is re-asked as an
  // out-of-range percentage would be.
  const struct {
    const char* typed;
    FailureKind kind;
  } cases[] = {{"", FailureKind::END_ERROR}, {"ten", FailureKind::DATA_ERROR}, {"40000", FailureKind::CONSTRAINT_ERROR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialogue d(c.typed);
    try {
      ask_percent(d.console, "Q");
      // Reached only if nothing was thrown; without it a normal return would pass unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.kind(), c.kind);
    }
  }
}

}  // namespace
}  // namespace lodestar
