/*
 * Carries one run from its arguments to its exit status. Paths come from the command line and then
 * from the --files-from list, and each is checked before an output file is prepared. The survey
 * writes its rows either to that file or to standard output, and the result is committed or
 * flushed only once it is complete. Problems go to standard error as one-line messages, and a
 * problem found before the survey ends the run without analysing a file.
 */
#include "survey/survey_main.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "survey/survey_command_line.h"
#include "survey/json_document.h"
#include "survey/output_file.h"
#include "survey/signal_cleanup.h"
#include "survey/survey_run.h"
#include "survey/text_cleaning.h"
#include "survey/walk.h"
#include "survey/writer.h"

namespace lodestar::survey {

namespace {

namespace fs = std::filesystem;

/// Exit statuses.
constexpr int kAllPassed = 0;
constexpr int kSomeFailed = 1;
// Also returned after a finished survey when its output cannot be committed or flushed, whatever
// the files' results were.
constexpr int kUsageError = 2;

/// Writes one line "lodestar_survey: TEXT" to ERR.
void say(std::ostream& err, const std::string& text) { err << kProgramName << ": " << text << '\n' << std::flush; }

/// Why PATH cannot be surveyed, or nothing when it can: it must exist and be readable (a
/// directory also searchable).
std::optional<std::string> path_problem(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Tested before ERROR, which can be set for a missing path too; the other order would report it
  // as unreadable.
  if (status.type() == fs::file_type::not_found) return "no such file or directory: " + valid_utf8(path);
  if (error) return "cannot read " + valid_utf8(path) + ": " + error.message();
  // Read permission lists a directory's names, but reaching the entries under them takes search
  // permission as well.
  const int mode = fs::is_directory(status) ? R_OK | X_OK : R_OK;
  if (access(path.c_str(), mode) != 0) return "cannot read " + valid_utf8(path) + ": " + std::error_code(errno, std::generic_category()).message();
  return std::nullopt;
}

/// The first of the files named or walked that is the file IDENTITY, if one is.
std::optional<std::string> surveyed_file(const SurveyOptions& options, const FileIdentity& identity) {
  // The named paths are compared first, which can spare the walk below; that walk finds files
  // inside the directories and runs to its end when none matches.
  for (const std::string& path : options.paths)
    if (identity_of(path) == identity) return path;
  Walk walk(options.paths, options.extensions);
  while (std::optional<WalkItem> item = walk.next())
    if (identity_of(item->path) == identity) return item->path;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> read_path_list(std::istream& in) {
  std::vector<std::string> paths;
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the line feed, so a CRLF file leaves a CR here. A line holding just a
    // CR becomes empty and is then skipped: "a.ads\r\n\r\nb.adb" gives two paths.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

int survey_main(const std::vector<std::string>& arguments, const Streams& streams) {
  CommandLine command = parse_command_line(arguments, kChooseJobs);
  if (command.status) {
    if (*command.status == 0) {
      streams.out << command.text << std::flush;
    } else {
      say(streams.err, command.text);
    }
    return *command.status;
  }
  // A reference, so the paths appended below are the ones checked and surveyed.
  SurveyOptions& options = command.options;

  if (command.files_from) {
    if (*command.files_from == "-") {
      for (std::string& path : read_path_list(streams.in)) options.paths.push_back(std::move(path));
    } else {
      std::ifstream list(*command.files_from);
      if (!list.is_open()) {
        say(streams.err, "--files-from: cannot read " + valid_utf8(*command.files_from));
        return kUsageError;
      }
      for (std::string& path : read_path_list(list)) options.paths.push_back(std::move(path));
    }
  }
  for (const std::string& path : options.paths) {
    if (std::optional<std::string> problem = path_problem(path)) {
      say(streams.err, *problem);
      return kUsageError;
    }
  }

  // The output file is made before anything is analysed, so that a folder that cannot be
  // written to is a usage error and no work is lost; it may not be one of the inputs.
  std::unique_ptr<OutputFile> output;
  // Declared after OUTPUT and so destroyed before it, on early returns too.
  std::unique_ptr<SignalCleanup> cleanup;
  if (options.output) {
    const std::string shown = valid_utf8(*options.output);
    std::optional<OutputTarget> target;
    try {
      target = output_target(*options.output);
    } catch (const std::system_error& failure) {
      if (failure.code().value() == EISDIR) say(streams.err, "--output: " + shown + " is a directory");
      else say(streams.err, "--output: cannot write " + shown + ": " + failure.code().message());
      return kUsageError;
    }
    // Only a target that already exists can be one of the inputs, so a new file costs no extra
    // walk.
    if (target->existing) {
      if (std::optional<std::string> input = surveyed_file(options, *target->existing)) {
        say(streams.err, "--output: " + shown + " would overwrite " + valid_utf8(*input) + ", a file being surveyed");
        return kUsageError;
      }
    }
    try {
      output = std::make_unique<OutputFile>(std::move(*target));
    } catch (const std::system_error& failure) {
      say(streams.err, "--output: cannot write " + shown + ": " + failure.code().message());
      return kUsageError;
    }
    if (streams.handle_signals && !output->temporary_path().empty())
      cleanup = std::make_unique<SignalCleanup>(output->temporary_path());
  }

  std::ostream& out = output ? output->stream() : streams.out;
  const std::unique_ptr<Writer> writer = make_writer(options.format, out);
  std::optional<Progress> progress;
  // Left empty, PROGRESS is passed on as null, and run_survey then skips its counting walk as
  // well.
  if (streams.err_is_terminal && !options.quiet) progress.emplace(streams.err, streams.err_columns);
  const SurveyResult result = run_survey(options, *writer, progress ? &*progress : nullptr);

  if (output) {
    try {
      // run_survey has joined its workers and ended the writer by now, so the stream has been
      // given every row.
      output->commit();
    } catch (const std::system_error& failure) {
      say(streams.err, "--output: cannot write " + valid_utf8(*options.output) + ": " + failure.code().message());
      return kUsageError;
    }
  } else if (!out.flush()) {
    // A stream keeps its failed state, so a write that failed earlier in the survey is reported
    // here too.
    say(streams.err, "cannot write standard output");
    return kUsageError;
  }
  if (!options.quiet)
    for (const std::string& directory : result.empty_directories)
      say(streams.err, "note: no Ada file in " + valid_utf8(directory));

  // Directories without files only cause notes; the status depends on the totals alone.
  return result.totals.passed() ? kAllPassed : kSomeFailed;
}

}  // namespace lodestar::survey
