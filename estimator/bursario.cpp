// bursario: estimates the cost of a software development effort from a console
// questionnaire.

#include <iostream>

#include "common/standard_output.h"
#include "estimator/estimator_run.h"

int main() {
  std::ios::sync_with_stdio(false);
  lodestar::StandardOutput screen;
  // Every prompt is flushed before an answer is read.
  std::cin.tie(&screen.stream());
  const int status = lodestar::run_bursario(std::cin, screen.stream(), std::cerr);
  return lodestar::finish_output("bursario", screen, std::cerr, status);
}
