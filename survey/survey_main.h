#pragma once
// The whole lodestar_survey program: command line, paths, output file, the survey, notes
// and exit status.

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace lodestar::survey {

/// Where the program's streams go and what they are.
struct Streams {
  std::istream& in;   ///< standard input (for --files-from -)
  std::ostream& out;  ///< standard output
  std::ostream& err;  ///< standard error
  bool err_is_terminal = false;   ///< the progress line is shown (unless --quiet)
  bool handle_signals = false;    ///< an interrupt removes the temporary --output file
  std::function<int()> err_columns = [] { return 80; };  ///< the width of standard error's terminal
};

/// Runs the program with ARGUMENTS (those after its name): 0 when every file was analysed
/// to its reports and passed every gate, 1 when one did not, 2 for a usage error.
int survey_main(const std::vector<std::string>& arguments, const Streams& streams);

/// The paths listed in IN, one a line; empty lines are passed over and a CR before the line
/// end is dropped.
std::vector<std::string> read_path_list(std::istream& in);

}  // namespace lodestar::survey
