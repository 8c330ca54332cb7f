// lodestar_survey: measures the complexity of many Ada source files in one run.

#include <malloc.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/standard_output.h"
#include "survey/survey_main.h"

int main(int argc, char** argv) {
  // A worker frees what one file needed just before the next file needs as much again: the
  // allocator keeps that memory in its arenas rather than giving it back to the system (a
  // system call that flushes every worker's address translations, after which the memory is
  // faulted in afresh), and serves blocks of up to 32 MB from them rather than mapping and
  // unmapping each one. It costs a little peak memory.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The rows reach a file or pipe in writes of 64 KB, a buffer small enough to stay in the
  // cache of the worker writing them.
  lodestar::StandardOutput out(STDOUT_FILENO, 1 << 16);
  // The terminal's width, asked again at each redraw of the progress line.
  const auto columns = [] {
    winsize size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? int{size.ws_col} : 80;
  };
  const lodestar::survey::Streams streams{std::cin, out.stream(), std::cerr, isatty(STDERR_FILENO) == 1, true, columns};
  return lodestar::survey::survey_main(arguments, streams);
}
