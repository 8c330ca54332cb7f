// bursario: estimates the cost of a software development effort from a console
// questionnaire.

#include <iostream>

#include "estimator/estimator_run.h"

int main() {
  // std::cin stays tied to std::cout, so every prompt is flushed before an answer is read.
  std::ios::sync_with_stdio(false);
  return lodestar::run_bursario(std::cin, std::cout, std::cerr);
}
