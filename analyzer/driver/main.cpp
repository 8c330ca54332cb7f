// lodestar_gauge: measures the complexity of one Ada source file.

#include <iostream>
#include <string>
#include <vector>

#include "analyzer/driver/analysis_run.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // the console flushes the screen before every read
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return lodestar::run_lodestar_gauge(arguments, std::cin, std::cout);
}
