/*
 * Holds the questionnaire's wording and rating weights as compile-time tables and gives read
 * access to them. A caller looks up a question by its printed number, shows its text, and for a
 * choice question passes its weight_index to rating_weight to get the factor for the rating. The
 * tables are tied together by position: entry n - 1 must be question n and entry k - 1 must be
 * weight k. The lookups check their argument, while the accessors for whole tables leave indexing
 * to the caller. Nothing changes at run time, so calls may come in any order.
 */
#include "estimator/questionnaire/catalogue.h"

#include <string>

#include "common/failure.h"

namespace lodestar {
namespace {

using K = QuestionKind;

// Long texts run on with blanks so that their continuation starts at column 85.
constexpr std::array<Question, kQuestionCount> kQuestions = {{
    {1, K::AMOUNT, "1.  How much new code is to be produced (completely new modules)?", {}, 0},
    {2, K::AMOUNT, "2.  How much code exists in modules requiring modification?", {}, 0},
    {3, K::AMOUNT, "3.  How much code will be deleted from these existing modules?", {}, 0},
    {4, K::AMOUNT, "4.  How much code will be added to these existing modules?", {}, 0},
    {5, K::AMOUNT, "5.  How much code will be changed in other ways in these modules?", {}, 0},
    {6, K::AMOUNT, "6.  How much code will be deleted as entire modules from existing code?", {}, 0},
    {7, K::AMOUNT, "7.  How much of the remaining existing code must be retested?", {}, 0},
    {8, K::CHOICE, "8.  Expected percentage of code to be developed actually delivered",
     {"0  - 90", "91 - 99", "100"}, 1},
    {9, K::CHOICE,
     "9.  How many different kinds of input/output data items per 1000 lines of           "
     "new or modified code",
     {"   > 80", "16 - 80", " 0 - 15"}, 2},
    {10, K::CHOICE, "10. Overall complexity of program and data base architecture", {"high", "medium", "low"}, 3},
    {11, K::CHOICE, "11. Complexity of code logical design", {"high", "medium", "low"}, 4},
    {12, K::PERCENT, "12. What percent of the programming task is in Assembly language", {}, 0},
    {13, K::PERCENT, "13. What percent of the new or modified code must be storage-optimized", {}, 0},
    {14, K::PERCENT, "14. What percent of the new or modified code must be timing-optimized", {}, 0},
    {15, K::PERCENT, "15. What percent of the total programming task is 'easy'", {}, 0},
    {16, K::PERCENT, "16. What percent of the total programming task is 'hard'", {}, 0},
    {17, K::CHOICE, "17. When is work to start, on the",
     {"Functional Requirements", "Software Requirements", "Software Design"}, 5},
    {18, K::PERCENT,
     "18. What percent of the total program requirments will be established and           "
     "stable before design, and will not be altered before delivery",
     {}, 0},
    {19, K::PERCENT,
     "19. What percent of the requirements are likely to change slightly before           "
     "delivery, but will do so under baseline change control       ",
     {}, 0},
    {20, K::PERCENT,
     "20. What percent of the requirements are likely to change more drastically          "
     "before delivery, but will do so under baseline control       ",
     {}, 0},
    {21, K::CHOICE, "21. Complexity of program functional requirements", {"high", "medium", "low"}, 6},
    {22, K::CHOICE, "22. Expected user involvement in requirements definition", {"much", "some", "none"}, 7},
    {23, K::CHOICE, "23. Customer experience in application area", {"much", "none", "some"}, 8},
    {24, K::CHOICE, "24. Customer/implementor organizational interface complexity", {"high", "normal", "low"}, 9},
    {25, K::CHOICE, "25. Interfaces with other SW development projects or organizations",
     {"many", "few", "none"}, 10},
    {26, K::CHOICE, "26. Efficiency of implementing organization", {"poor", "ok", "good"}, 11},
    {27, K::CHOICE, "27. Overall implementation personnel qualifications and motivation",
     {"low", "average", "high"}, 12},
    {28, K::CHOICE,
     "28. Percentage of programmers doing functional design who will also be              "
     "doing development",
     {"   < 25", "25 - 50", "   > 50"}, 13},
    {29, K::CHOICE,
     "29. Previous programmer experience with application of similar or greater           "
     "size and complexity",
     {"minimal", "average", "extensive"}, 14},
    {30, K::YEARS,
     "30. What is the average staff experience, in years, obtained from work              "
     "similar to that required in the task being estimated",
     {}, 0},
    {31, K::CHOICE, "31. Previous experience with operational computer to be used",
     {"minimal", "average", "extensive"}, 15},
    {32, K::CHOICE, "32. Previous experience with programming language(s) to be used",
     {"minimal", "average", "extensive"}, 16},
    {33, K::CHOICE, "33. Use of top-down methodology", {"low", "medium", "high"}, 17},
    {34, K::CHOICE, "34. Use of structured programmer team concepts", {"low", "medium", "high"}, 18},
    {35, K::CHOICE, "35. Use of Structured Programming", {"low", "medium", "high"}, 19},
    {36, K::CHOICE, "36. Use of design and code inspections", {"low", "QA", "peer"}, 20},
    {37, K::CHOICE, "37. Classified security environment for computer", {"yes", " ", "no"}, 21},
    {38, K::CHOICE, "38. Hardware under concurrent development", {"much", "some", "none"}, 22},
    {39, K::CHOICE, "39. Percent of work done at primary development site", {"   < 70", "70 - 90", "   > 90"}, 23},
    {40, K::CHOICE, "40. Development computer access mode", {"remote", "scheduled", "demand"}, 24},
    {41, K::CHOICE, "41. Percent of development computer access availability",
     {"   < 30", "30 - 60", "   > 60"}, 25},
    {42, K::CHOICE, "42. Quality of SW development tools and environment", {"poor", "ok", "good"}, 26},
    {43, K::CHOICE, "43. Maturity of system and support software", {"buggy", "ok", "good"}, 27},
    {44, K::CHOICE, "44. Overall adverse constraints on program design", {"severe", "average", "minimal"}, 28},
    {45, K::CHOICE, "45. Is the program real-time, multi-task", {"chiefly", "some", "no"}, 29},
    {46, K::CHOICE,
     "46. Software to be adaptable to multiple computer configurations or                 "
     "environments",
     {"yes", " ", "no"}, 30},
    {47, K::CHOICE,
     "47. Adaptation required to change from development to operational                   "
     "environment",
     {"much", "some", "minimal"}, 31},
}};

// All three end at column 69.
constexpr std::array<std::string_view, 3> kAmountPrompts = {
    "   Maximum value , kilo-lines executable source(99% confidence level)",
    "   Expected value, kilo-lines executable source                      ",
    "   Minimum value , kilo-lines executable source(99% confidence level)",
};

// All negative: choice 1 raises the estimate by the weight's magnitude, choice 3 lowers it.
constexpr std::array<float, kRatingCount> kRatingWeights = {
    -0.511f, -0.548f, -0.529f, -0.324f, -1.386f, -0.731f, -0.873f, -0.501f, -1.394f, -0.405f, -0.693f,
    -1.133f, -0.938f, -1.033f, -0.759f, -1.149f, -0.493f, -0.622f, -0.577f, -0.432f, -0.617f, -0.518f,
    -1.147f, -0.742f, -0.718f, -0.693f, -0.693f, -0.568f, -2.3f,   -0.405f, -0.405f,
};

}  // namespace

// Meant for walking through the catalogue; the index is one less than the question number, so
// questions()[20] is question 21. An entry missing from the table would not stop compilation: the
// last element would be left with number 0 and an empty text.
const std::array<Question, kQuestionCount>& questions() { return kQuestions; }

// Returns a reference into the static table, so callers may keep it, and the string views inside
// it, for the whole run. The number is the printed one and not the place in the asking order,
// where question 30 comes before 21.
const Question& question(int number) {
  // The check has to come before the subtraction below: number 0 would become -1 and then, as an
  // unsigned index, a huge value far outside the table. Numbers 0 and 48 are the nearest ones
  // refused.
  if (number < 1 || number > kQuestionCount)
    raise_failure(FailureKind::CONSTRAINT_ERROR, "question number " + std::to_string(number));
  // This line relies on raise_failure leaving by an exception. It also relies on the table being
  // in number order without gaps, because the number stored in the entry is not compared with the
  // one asked for.
  return kQuestions[static_cast<std::size_t>(number - 1)];
}

// The order matters to the amount questions: the maximum comes first because an answer of 0 there
// ends the question without the other two. The texts are padded to equal width so that the colons
// printed after them line up.
const std::array<std::string_view, 3>& amount_prompts() { return kAmountPrompts; }

// Indexed from 0, unlike rating_weight: rating_weights()[5] is weight 6, which belongs to question
// 21. The magnitudes add up to 23.837, so the rating sum runs from -23.837 to 23.837, and changing
// a weight moves those limits.
const std::array<float, kRatingCount>& rating_weights() { return kRatingWeights; }

// Takes the weight_index of a choice question, not its number: question 45 has index 29 and so
// gets -2.3. Multiplied by the rating -1 of choice 1 this adds 2.3 to the sum, and by the rating
// +1 of choice 3 it takes 2.3 away.
float rating_weight(int k) {
  // Questions of the other kinds carry weight_index 0, so using one of them as a rating question
  // ends here with a failure instead of reading outside the table.
  if (k < 1 || k > kRatingCount) raise_failure(FailureKind::CONSTRAINT_ERROR, "rating weight " + std::to_string(k));
  return kRatingWeights[static_cast<std::size_t>(k - 1)];
}

}  // namespace lodestar
