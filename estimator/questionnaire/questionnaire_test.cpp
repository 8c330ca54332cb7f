#include "estimator/questionnaire/questionnaire.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "estimator/questionnaire/answer_input.h"
#include "estimator/questionnaire/catalogue.h"

namespace lodestar {
namespace {

// Answers to questions 8..47 in asking order, every rating RATING.
std::string typed_answers(const std::string& percents_12_to_16, const std::string& stability,
                          const std::string& years = "5", const std::string& rating = "2") {
  std::string typed;
  for (int i = 0; i < 4; ++i) typed += rating + " ";               // 8..11
  typed += percents_12_to_16 + "\n" + rating + "\n";                // 12..16, 17
  typed += stability + "\n" + years + "\n";                         // 18..20, 30
  for (int i = 0; i < 26; ++i) typed += rating + " ";               // 21..29, 31..47
  return typed;
}

// How often question NUMBER was put on the screen.
int times_asked(const std::string& screen, int number) {
  const std::string_view text = question(number).text;
  int count = 0;
  for (std::size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++count;
  return count;
}

int times_shown(const std::string& screen, std::string_view line) {
  int count = 0;
  for (std::size_t at = screen.find(line); at != std::string::npos; at = screen.find(line, at + 1)) ++count;
  return count;
}

struct Outcome {
  Answers answers;
  std::string screen;
};

Outcome run(const std::string& typed) {
  std::istringstream input(typed);
  std::ostringstream screen;
  Console console(input, screen);
  Outcome r;
  ask_questions(console, r.answers);
  r.screen = screen.str();
  EXPECT_TRUE((input >> std::ws).eof()) << "answers left over";
  return r;
}

// Question 16 is skipped after easy 100 and re-asked alone while easy + hard exceed 100.
TEST(Questionnaire, EasyHardRule) {
  const struct {
    const char* percents;
    int easy, hard;
    int hard_asked;
  } cases[] = {
      {"0 0 0 100", 100, 0, 0},
      {"0 0 0 0 100", 0, 100, 1},
      {"0 0 0 60 40", 60, 40, 1},
      {"0 0 0 60 50 40", 60, 40, 2},
      {"0 0 0 60 50 70 41 40", 60, 40, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percents);
    const Outcome r = run(typed_answers(c.percents, "100"));
    EXPECT_EQ(r.answers.easy_fraction, percent_fraction(c.easy));
    EXPECT_EQ(r.answers.hard_fraction, percent_fraction(c.hard));
    EXPECT_EQ(times_asked(r.screen, 16), c.hard_asked);
    EXPECT_EQ(times_asked(r.screen, 15), 1);
    EXPECT_EQ(times_shown(r.screen, kEasyHardMessage), std::max(0, c.hard_asked - 1));
  }
}

// Question 19 unless stable is 100, question 20 while stable + slight is 99 or less, the
// whole pass again while the three exceed 100; skipped questions keep their last answer.
TEST(Questionnaire, RequirementsStabilityRule) {
  const struct {
    const char* stability;
    int stable, slight, drastic;
    int passes, slight_asked, drastic_asked;
  } cases[] = {
      {"100", 100, 0, 0, 1, 0, 0},
      {"99 0 0", 99, 0, 0, 1, 1, 1},
      {"99 1", 99, 1, 0, 1, 1, 0},
      {"0 0 0", 0, 0, 0, 1, 1, 1},
      {"50 49 1", 50, 49, 1, 1, 1, 1},
      {"4 95 1", 4, 95, 1, 1, 1, 1},
      {"50 30 30 50 30 20", 50, 30, 20, 2, 2, 2},
      {"60 50 60 30 0", 60, 30, 0, 2, 2, 1},
      // Stable 100 skips slight, which keeps its 50 of the first pass: the sum stays over 100.
      {"60 50 100 60 30 0", 60, 30, 0, 3, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stability);
    const Outcome r = run(typed_answers("0 0 0 0 0", c.stability));
    const Answers& a = r.answers;
    EXPECT_EQ(a.stable_fraction, percent_fraction(c.stable));
    EXPECT_EQ(a.slight_fraction, percent_fraction(c.slight));
    EXPECT_EQ(a.drastic_fraction, percent_fraction(c.drastic));
    EXPECT_GE(a.rest_fraction, 0.0f);
    EXPECT_EQ(times_asked(r.screen, 18), c.passes);
    EXPECT_EQ(times_asked(r.screen, 19), c.slight_asked);
    EXPECT_EQ(times_asked(r.screen, 20), c.drastic_asked);
    EXPECT_EQ(times_shown(r.screen, kChangeMessage), c.passes - 1);
  }
}

TEST(Questionnaire, RestOfTheRequirements) {
  EXPECT_EQ(run(typed_answers("0 0 0 0 0", "100")).answers.rest_fraction, 0.0f);
  EXPECT_EQ(run(typed_answers("0 0 0 0 0", "0 0 0")).answers.rest_fraction, 1.0f);
  EXPECT_NEAR(run(typed_answers("0 0 0 0 0", "20 30 10")).answers.rest_fraction, 0.4f, 1e-6f);
}

// Question 30 is checked like a percentage and kept as years; it comes between 20 and 21.
TEST(Questionnaire, StaffExperience) {
  const Outcome r = run(typed_answers("0 0 0 0 0", "100", "101 10"));
  EXPECT_FLOAT_EQ(r.answers.staff_years, 10.0f);
  EXPECT_EQ(times_shown(r.screen, "Invalid percent value! Reenter."), 1);
  const std::size_t q18 = r.screen.find(question(18).text);
  const std::size_t q30 = r.screen.find(question(30).text);
  const std::size_t q21 = r.screen.find(question(21).text);
  EXPECT_LT(q18, q30);
  EXPECT_LT(q30, q21);
  for (int years : {0, 5, 20, 100})
    EXPECT_NEAR(run(typed_answers("0 0 0 0 0", "100", std::to_string(years))).answers.staff_years, years, 1e-5);
}

// Choice 1 adds each weight's magnitude, choice 3 subtracts it, choice 2 adds nothing.
TEST(Questionnaire, RatingSum) {
  const struct {
    const char* rating;
    float sum;
  } cases[] = {{"1", 23.837f}, {"2", 0.0f}, {"3", -23.837f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rating);
    EXPECT_NEAR(run(typed_answers("0 0 0 0 0", "100", "5", c.rating)).answers.rating_sum, c.sum, 1e-4f);
  }
}

// The ratings of the later questions go to the sum they are given, in catalogue order.
TEST(Questionnaire, LaterRatingsOrder) {
  std::string typed = "1 ";
  for (int i = 1; i < 26; ++i) typed += "2 ";
  std::istringstream input(typed);
  std::ostringstream screen;
  Console console(input, screen);
  float sum = 1.0f;
  ask_later_ratings(console, sum);
  EXPECT_FLOAT_EQ(sum, 1.0f - rating_weight(6));
  EXPECT_LT(screen.str().find(question(29).text), screen.str().find(question(31).text));
  EXPECT_EQ(times_asked(screen.str(), 30), 0);
}

}  // namespace
}  // namespace lodestar
