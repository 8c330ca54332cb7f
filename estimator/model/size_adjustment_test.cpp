/*
 * Runs the whole size dialogue on typed answers held in a string and judges it by the returned
 * size and the text on the screen. The helpers recover from that text how often a message appeared
 * and in which order the questions came. The expected values are written as the fractions behind
 * the mean and variance formulas, so each can be traced to its typed triple.
 */
#include "estimator/model/size_adjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "estimator/questionnaire/catalogue.h"

namespace lodestar {
namespace {

// Counts every place where TEXT starts, moving on one character after each match.
int times_shown(const std::string& screen, std::string_view text) {
  int count = 0;
  for (std::size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++count;
  return count;
}

// The question texts on the screen, in the order they were asked (by number).
std::string asked_order(const std::string& screen) {
  std::string order;
  std::size_t at = 0;
  for (;;) {
    std::size_t next = std::string::npos;
    int number = 0;
    for (int n = 1; n <= 7; ++n) {
      // Looks for the nearest question text from AT onwards. npos is the largest size_t, so the
      // first text found always replaces it. A repeated question appears again in the result:
      // "1232" means question 2 was asked anew after question 3.
      const std::size_t found = screen.find(question(n).text, at);
      if (found < next) next = found, number = n;
    }
    if (next == std::string::npos) return order;
    order += std::to_string(number);
    at = next + 1;
  }
}

// Answers of questions 1..7, the size they give, and the dialogue's path through them.
TEST(AskSize, Cases) {
  // A lone 0 is a complete answer, because a zero maximum skips the other two prompts. Equal
  // triples such as 100 100 100 have variance 0, so only question 1 adds to that deviation. The
  // triple 5 10 0 has variance (16 * 10 * -5 + 25) / 252, which is negative; its root is NaN,
  // fails the final check and brings the dialogue back to question 1.
  const struct {
    const char* name;
    const char* typed;
    double mean, sd;
    const char* order;
    int deleted_messages, zero_messages;
  } cases[] = {
      {"new code only", "20 10 5  0", 65.0 / 6, std::sqrt(875.0 / 252), "12", 0, 0},
      {"all seven", "20 10 5  100 100 100  10 10 10  5 5 5  10 10 10  0  50 50 50",
       65.0 / 6 + 27 - 1.5 + 4 + 2.4 + 8.5, std::sqrt(875.0 / 252), "1234567", 0, 0},
      {"variances of all seven", "0  20 10 5  0  12 6 0  0  3 2 1  6 3 0", 0.27 * 65 / 6 + 0.8 * 6 + 0.11 * 2 + 0.17 * 3,
       std::sqrt(0.27 * 0.27 * 875 / 252 + 0.64 * 636 / 252 + 0.11 * 0.11 * 26 / 252 + 0.17 * 0.17 * 174 / 252),
       "1234567", 0, 0},
      {"deleted after question 3", "20 10 5  10 10 10  20 20 20  0", 65.0 / 6, std::sqrt(875.0 / 252), "1232", 1, 0},
      {"deleted after question 5", "20 10 5  10 10 10  6 6 6  1 1 1  5 5 5  0", 65.0 / 6, std::sqrt(875.0 / 252),
       "123452", 1, 0},
      {"maxima 0", "0  0  20 10 5  0", 65.0 / 6, std::sqrt(875.0 / 252), "1212", 0, 1},
      {"deviation above the mean", "20 1 -17  0  20 10 5  0", 65.0 / 6, std::sqrt(875.0 / 252), "1212", 0, 1},
      {"negative variance of question 1", "5 10 0  0  20 10 5  0", 65.0 / 6, std::sqrt(875.0 / 252), "1212", 0, 1},
      {"negative variance sum", "20 10 5  100 200 0  0 0 0 0 0  20 10 5  0", 65.0 / 6, std::sqrt(875.0 / 252),
       "123456712", 0, 1},
      {"inconsistent triple that stays positive", "20 10 5  100 120 100  0 0 0 0 0",
       65.0 / 6 + 0.27 * 680 / 6, std::sqrt(875.0 / 252 + 0.27 * 0.27 * (16.0 * 20 * -20 + 0) / 252), "1234567", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream input(c.typed);
    std::ostringstream screen;
    Console console(input, screen);
    const AdjustedSize size = ask_size(console);
    // The tolerance is relative, one part in 100,000, which leaves room for rounding to 32-bit
    // floats.
    EXPECT_NEAR(size.mean, c.mean, 1e-5 * c.mean);
    EXPECT_NEAR(size.sd, c.sd, 1e-5 * c.sd);
    EXPECT_EQ(asked_order(screen.str()), c.order);
    EXPECT_EQ(times_shown(screen.str(), kDeletedMessage), c.deleted_messages);
    EXPECT_EQ(times_shown(screen.str(), kZeroLinesMessage), c.zero_messages);
    // Leftover input would mean the dialogue stopped early or skipped a prompt it should have
    // shown.
    EXPECT_TRUE((input >> std::ws).eof()) << "answers left over";
  }
}

// Each message is a line of its own between the last question asked and the next one.
TEST(AskSize, MessagesSitBetweenTheQuestions) {
  // One run meets both refusals: deleting 20 out of 10 returns to question 2, then answering 0
  // there leaves a total size of 0 and returns to question 1.
  std::istringstream input("0  10 10 10  20 20 20  0  20 10 5  0");
  std::ostringstream screen;
  Console console(input, screen);
  ask_size(console);
  const std::string s = screen.str();
  // The surrounding line breaks prove that the message fills a line and that the question follows
  // at once.
  const std::string deleted = "\n" + std::string(kDeletedMessage) + "\n" + std::string(question(2).text) + "\n";
  const std::string zero = "\n" + std::string(kZeroLinesMessage) + "\n" + std::string(question(1).text) + "\n";
  EXPECT_NE(s.find(deleted), std::string::npos) << s;
  EXPECT_NE(s.find(zero), std::string::npos) << s;
}

}  // namespace
}  // namespace lodestar
