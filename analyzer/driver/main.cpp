// lodestar_gauge: measures the complexity of one Ada source file.

#include <iostream>
#include <string>
#include <vector>

#include "analyzer/driver/analysis_run.h"
#include "common/standard_output.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // the console flushes the screen before every read
  lodestar::StandardOutput screen;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = lodestar::run_lodestar_gauge(arguments, std::cin, screen.stream());
  return lodestar::finish_output("lodestar_gauge", screen, std::cerr, status);
}
