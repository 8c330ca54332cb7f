// Fuzz target: one whole bursario dialogue on arbitrary bytes as the keyboard input. Every
// run must end with the estimate (status 0, nothing on the error stream) or with exactly one
// of the program's own "bursario: ..." lines (status 1); anything else aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "estimator/estimator_run.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& errors) {
  std::fprintf(stderr, "estimator_fuzz: %s\n--- error stream ---\n%s\n", what, errors.c_str());
  std::abort();
}

/// True when ERRORS is one line naming one of the input failures the dialogue ends with.
bool is_failure_line(const std::string& errors) {
  static constexpr std::string_view kLines[] = {
      "bursario: end of input before all questions were answered\n",
      "bursario: answer is not a whole number\n",
      "bursario: answer out of range\n",
  };
  for (std::string_view line : kLines)
    if (errors == line) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream output;
  std::ostringstream errors_stream;
  const int status = lodestar::run_bursario(input, output, errors_stream);
  const std::string errors = errors_stream.str();
  if (status == 0) {
    if (!errors.empty()) fail("an estimate with something on the error stream", errors);
    if (output.str().empty()) fail("an estimate with no output", errors);
  } else if (status == 1) {
    if (!is_failure_line(errors)) fail("status 1 without one of the program's failure lines", errors);
  } else {
    fail("an exit status other than 0 or 1", errors);
  }
  return 0;
}
