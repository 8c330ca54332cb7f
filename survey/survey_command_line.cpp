#include "survey/survey_command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

#include "survey/json_document.h"

namespace lodestar::survey {

namespace {

constexpr std::string_view kDescription =
    "Measures the complexity of Ada source files: each file as lodestar_gauge\n"
    "measures it, a whole tree at once, written as a table, CSV or JSON.";

/// A limit of a gate: a finite number, not negative.
CLI::Validator gate_limit() {
  return CLI::Validator(
    [](std::string& text) -> std::string {
      double value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return "a number of 0 or more was expected, not " + text;
      return {};
    },
    "");
}

/// MESSAGE on one line.
std::string one_line(std::string message) {
  for (char& c : message)
    if (c == '\n') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

CommandLine usage_error(const std::string& message) {
  CommandLine line;
  line.status = 2;
  line.text = one_line(message);
  return line;
}

}  // namespace

std::optional<std::vector<std::string>> normalised_extensions(const std::vector<std::string>& endings) {
  std::vector<std::string> extensions;
  for (std::string ending : endings) {
    if (ending.empty() || ending == ".") return std::nullopt;
    for (char& c : ending)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ending.front() != '.') ending.insert(ending.begin(), '.');
    extensions.push_back(std::move(ending));
  }
  return extensions;
}

CommandLine parse_command_line(const std::vector<std::string>& arguments, int default_jobs) {
  CLI::App app{std::string(kDescription), std::string(kProgramName)};
  app.get_formatter()->column_width(26);
  app.get_formatter()->label("OPTIONS", "OPTIONS");

  std::vector<std::string> paths, endings;
  std::string files_from;
  std::string format(format_name(Format::TABLE)), output;
  int jobs = default_jobs, max_nesting = 0;
  double min_comment = 0, max_volume = 0, max_effort = 0;
  bool quiet = false, no_halstead = false;
  const std::vector<std::string> format_names(kFormatNames.begin(), kFormatNames.end());

  app.add_option("PATH", paths, "a file to analyse, or a directory to walk")->type_name("");
  CLI::Option* files_from_option = app.add_option("--files-from", files_from, "read more PATHs from FILE, one a line\n(- for standard input)")
      ->type_name("FILE");
  app.add_option("--ext", endings, "file-name endings to take in a directory,\ncomma-separated (default: .ada,.adb,.ads,.a)")
      ->type_name("LIST")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->delimiter(',');
  app.add_option("-f,--format", format, "table (default), csv, json or html")
      ->type_name("FORMAT")
      ->check(CLI::IsMember(format_names).description(""));
  app.add_option("-o,--output", output, "write to FILE (through a temporary file)\ninstead of standard output")
      ->type_name("FILE");
  app.add_option("-j,--jobs", jobs, "analyse N files at once (default: all cores)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024).description(""));
  CLI::Option* nesting_gate = app.add_option("--max-nesting", max_nesting, "gate: fail a file nested deeper than N")
                                  ->type_name("N")
                                  ->check(CLI::Validator(CLI::NonNegativeNumber).description(""));
  CLI::Option* comment_gate =
      app.add_option("--min-comment-percent", min_comment, "gate: fail a file with a comment percentage\nbelow P")
          ->type_name("P")
          ->check(gate_limit());
  CLI::Option* volume_gate = app.add_option("--max-volume", max_volume, "gate: fail a file whose Halstead volume\nis above V")
                                 ->type_name("V")
                                 ->check(gate_limit());
  CLI::Option* effort_gate = app.add_option("--max-effort", max_effort, "gate: fail a file whose Halstead effort\nis above E")
                                 ->type_name("E")
                                 ->check(gate_limit());
  app.add_flag("--no-halstead", no_halstead, "table: leave out the Halstead columns");
  app.add_flag("-q,--quiet", quiet, "no progress line and no notes");
  app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kProgramVersion),
                       "print the version and exit");
  app.set_help_flag("-h,--help", "print this help and exit");

  std::vector<const char*> argv = {kProgramName.data()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    CommandLine line;
    line.status = 0;
    line.text = app.help();
    return line;
  } catch (const CLI::CallForVersion& version) {
    CommandLine line;
    line.status = 0;
    line.text = std::string(version.what()) + "\n";
    return line;
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what());
  }

  CommandLine line;
  SurveyOptions& options = line.options;
  options.paths = paths;
  if (files_from_option->count() > 0) line.files_from = files_from;
  if (paths.empty() && !line.files_from) return usage_error("no PATH given (see --help)");
  if (!endings.empty()) {
    std::optional<std::vector<std::string>> extensions = normalised_extensions(endings);
    if (!extensions) return usage_error("--ext: an ending is empty");
    options.extensions = std::move(*extensions);
  }
  for (std::size_t k = 0; k < kFormatNames.size(); ++k)
    if (format == kFormatNames[k]) options.format = static_cast<Format>(k);
  if (!output.empty()) options.output = output;
  options.jobs = jobs;
  if (nesting_gate->count() > 0) options.gates.max_nesting = max_nesting;
  if (comment_gate->count() > 0) options.gates.min_comment_percent = min_comment;
  if (volume_gate->count() > 0) options.gates.max_volume = max_volume;
  if (effort_gate->count() > 0) options.gates.max_effort = max_effort;
  options.quiet = quiet;
  options.halstead_columns = !no_halstead;
  return line;
}

}  // namespace lodestar::survey
