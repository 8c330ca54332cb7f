// lodestar_gauge: measures the complexity of one Ada source file.

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "analyzer/driver/analysis_run.h"
#include "common/standard_output.h"

namespace {

/// True when the keyboard is a regular file and the screen a regular file or the null
/// device: the answers to the pauses are all written already, nobody watches the screen
/// between them, and a write to it does not fail at one pause and succeed at the next, so
/// the screen need not be written out before each pause.
bool nobody_at_the_console() {
  struct stat input {};
  struct stat screen {};
  if (::fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode) || ::fstat(STDOUT_FILENO, &screen) != 0)
    return false;
  if (S_ISREG(screen.st_mode)) return true;
  struct stat null_device {};
  return S_ISCHR(screen.st_mode) && ::stat("/dev/null", &null_device) == 0 && S_ISCHR(null_device.st_mode) &&
         screen.st_rdev == null_device.st_rdev;
}

}  // namespace

int main(int argc, char** argv) {
  // The keyboard is read through C's standard input, which buffers it; the screen is a
  // stream of its own. Standard input, output and error stay in step with C's streams, so
  // no second set of stream buffers (narrow and wide, for all three) is made at start.
  lodestar::StandardOutput screen;
  if (nobody_at_the_console()) screen.hold_flushes();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = lodestar::run_lodestar_gauge(arguments, std::cin, screen.stream());
  return lodestar::finish_output("lodestar_gauge", screen, std::cerr, status);
}
