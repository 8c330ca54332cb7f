#include "estimator/model/size_adjustment.h"

#include <cmath>

#include "common/numbers.h"
#include "estimator/questionnaire/answer_input.h"
#include "estimator/questionnaire/catalogue.h"

namespace lodestar {
namespace {

// The squared weight of amount question NUMBER.
double squared_weight(int number) {
  const double w = kSizeWeights[static_cast<std::size_t>(number - 1)];
  return w * w;
}

// Adds question NUMBER's weighted VARIANCE to the running SUM.
float add_variance(float sum, int number, float variance) { return store32(sum + squared_weight(number) * variance); }

AmountAnswer ask_amount_question(Console& console, int number) { return ask_amount(console, question(number).text); }

// The working values of one size dialogue; they survive the re-asking.
struct SizeDialogue {
  explicit SizeDialogue(Console& c) : console(c) {}

  Console& console;
  AmountAnswer answer;  // the question just asked
  float m1 = 0.0f, m2 = 0.0f, m3 = 0.0f, m4 = 0.0f, m5 = 0.0f;
  float base_variance = 0.0f;
  AdjustedSize size;  // size.sd holds the variance sum until its root is taken

  void ask(int number) { answer = ask_amount_question(console, number); }

  // new code (question 1): point A
  void ask_new_code() {
    ask(1);
    m1 = answer.mean;
    base_variance = add_variance(0.0f, 1, answer.variance);
  }

  // existing code and its changes (questions 2..7): point B; false when they do not fit
  bool ask_existing_code() {
    ask(2);
    if (answer.mean == 0.0f) {
      size.mean = m1;
      size.sd = store32(std::sqrt(static_cast<double>(base_variance)));
      return true;
    }
    m2 = answer.mean;
    size.sd = add_variance(base_variance, 2, answer.variance);
    ask(3);
    m3 = answer.mean;
    size.sd = add_variance(size.sd, 3, answer.variance);
    if (m3 > m2) return false;
    ask(4);
    m4 = answer.mean;
    size.sd = add_variance(size.sd, 4, answer.variance);
    ask(5);
    m5 = answer.mean;
    size.sd = add_variance(size.sd, 5, answer.variance);
    if (static_cast<double>(m3) + m5 > m2) return false;
    size.mean = store32(static_cast<double>(m1) * kSizeWeights[0] + static_cast<double>(m2) * kSizeWeights[1] +
                        static_cast<double>(m3) * kSizeWeights[2] + static_cast<double>(m4) * kSizeWeights[3] +
                        static_cast<double>(m5) * kSizeWeights[4]);
    for (int number : {6, 7}) {
      ask(number);
      size.mean = store32(size.mean + static_cast<double>(kSizeWeights[static_cast<std::size_t>(number - 1)]) *
                                          answer.mean);
      size.sd = add_variance(size.sd, number, answer.variance);
    }
    // A negative sum (from inconsistent triples) gives NaN, which the final check refuses.
    size.sd = store32(std::sqrt(static_cast<double>(size.sd)));
    return true;
  }
};

}  // namespace

AdjustedSize ask_size(Console& console) {
  SizeDialogue dialogue(console);
  for (;;) {
    dialogue.ask_new_code();
    while (!dialogue.ask_existing_code()) console.put_line(kDeletedMessage);
    const AdjustedSize& size = dialogue.size;
    if (size.mean > 0.0f && size.sd < size.mean) return size;
    console.put_line(kZeroLinesMessage);
  }
}

}  // namespace lodestar
