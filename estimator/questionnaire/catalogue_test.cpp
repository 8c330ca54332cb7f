#include "estimator/questionnaire/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/failure.h"

namespace lodestar {
namespace {

// The long texts run on at column 85 and have these lengths.
TEST(Catalogue, LongTextsContinueAtColumn85) {
  const struct {
    int number;
    std::size_t length;
  } cases[] = {{9, 104}, {18, 145}, {19, 145}, {20, 145}, {28, 101}, {29, 103}, {30, 136}, {46, 96}, {47, 95}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string_view text = question(c.number).text;
    EXPECT_EQ(text.size(), c.length);
    ASSERT_GT(text.size(), 84u);
    EXPECT_EQ(text[83], ' ');
    EXPECT_NE(text[84], ' ');
  }
  EXPECT_NE(question(18).text.find("requirments"), std::string_view::npos);
  EXPECT_TRUE(question(19).text.ends_with("control       "));
  EXPECT_TRUE(question(20).text.ends_with("control       "));
}

// Every text starts with its own number, questions 1..9 with two spaces after the period.
TEST(Catalogue, TextsStartWithTheirNumber) {
  for (const Question& q : questions()) {
    const std::string prefix = std::to_string(q.number) + (q.number < 10 ? ".  " : ". ");
    EXPECT_TRUE(q.text.starts_with(prefix)) << q.text;
    EXPECT_NE(q.text[prefix.size()], ' ') << q.text;
  }
}

// The choice questions, in asking order (30 comes before 21 but is no choice), own the
// rating weights 1..31; the other kinds sit where the dialogue expects them.
TEST(Catalogue, KindsAndWeightIndices) {
  std::vector<int> choice_numbers;
  for (const Question& q : questions()) {
    if (q.kind == QuestionKind::CHOICE) choice_numbers.push_back(q.number);
    if (q.number <= 7) {
      EXPECT_EQ(q.kind, QuestionKind::AMOUNT) << q.number;
    }
  }
  const std::vector<int> percents = {12, 13, 14, 15, 16, 18, 19, 20};
  for (int number : percents) EXPECT_EQ(question(number).kind, QuestionKind::PERCENT) << number;
  EXPECT_EQ(question(30).kind, QuestionKind::YEARS);
  ASSERT_EQ(choice_numbers.size(), static_cast<std::size_t>(kRatingCount));
  for (std::size_t i = 0; i < choice_numbers.size(); ++i)
    EXPECT_EQ(question(choice_numbers[i]).weight_index, static_cast<int>(i) + 1) << choice_numbers[i];
}

// Choice texts: none empty; ranges are seven characters wide; a few that are easy to get wrong.
TEST(Catalogue, ChoiceTexts) {
  for (const Question& q : questions()) {
    if (q.kind != QuestionKind::CHOICE) continue;
    for (std::string_view choice : q.choices) {
      EXPECT_FALSE(choice.empty()) << q.number;
      const bool is_range = choice.find_first_of("<>-") != std::string_view::npos &&
                            std::any_of(choice.begin(), choice.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (is_range) {
        EXPECT_EQ(choice.size(), 7u) << q.number << " [" << choice << "]";
      }
    }
  }
  const struct {
    int number;
    int choice;
    std::string_view text;
  } spots[] = {{8, 0, "0  - 90"}, {9, 2, " 0 - 15"}, {23, 1, "none"}, {23, 2, "some"}, {37, 1, " "}, {46, 1, " "}};
  for (const auto& s : spots) EXPECT_EQ(question(s.number).choices[static_cast<std::size_t>(s.choice)], s.text);
}

TEST(Catalogue, AmountPromptsEndAtColumn69) {
  for (std::string_view prompt : amount_prompts()) EXPECT_EQ(prompt.size(), 69u) << prompt;
}

TEST(Catalogue, RatingWeightsAreNegative) {
  for (int k = 1; k <= kRatingCount; ++k) EXPECT_LT(rating_weight(k), 0.0f) << k;
  EXPECT_FLOAT_EQ(rating_weight(29), -2.3f);
}

TEST(Catalogue, LookupsOutsideTheTablesFail) {
  for (int number : {0, 48}) {
    try {
      question(number);
      ADD_FAILURE() << number;
    } catch (const Failure& f) {
      EXPECT_EQ(f.kind(), FailureKind::CONSTRAINT_ERROR);
    }
  }
  EXPECT_THROW(rating_weight(32), Failure);
}

}  // namespace
}  // namespace lodestar
