// lodestar_survey: measures the complexity of many Ada source files in one run.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "survey/fd_output.h"
#include "survey/survey_main.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  lodestar::survey::FdOutput out(STDOUT_FILENO);
  const lodestar::survey::Streams streams{std::cin, out, std::cerr, isatty(STDERR_FILENO) == 1, true};
  return lodestar::survey::survey_main(arguments, streams);
}
