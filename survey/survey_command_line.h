#pragma once
// The command line of lodestar_survey: options and PATHs, --help and --version.

#include <optional>
#include <string>
#include <vector>

#include "survey/survey_options.h"

namespace lodestar::survey {

/// What the command line asks for.
struct CommandLine {
  SurveyOptions options;                  ///< the run's options (paths: the PATH arguments only)
  std::optional<std::string> files_from;  ///< --files-from FILE ("-": standard input)
  std::optional<int> status;              ///< set when the program ends here: 0 after help or version, 2 after a usage error
  std::string text;                       ///< the help or version text (standard output), or the one-line error (standard error)
};

/// Reads ARGUMENTS (those after the program name); DEFAULT_JOBS is the --jobs default.
CommandLine parse_command_line(const std::vector<std::string>& arguments, int default_jobs);

/// The --ext list as the options keep it: each ending lower-cased with a leading '.'
/// ("ADB" and ".adb" give ".adb"); empty when one ending is empty.
std::optional<std::vector<std::string>> normalised_extensions(const std::vector<std::string>& endings);

}  // namespace lodestar::survey
