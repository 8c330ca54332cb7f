#include "survey/survey_command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <string_view>

#include "analyzer/modern/declaration_kinds.h"
#include "analyzer/modern/revision.h"
#include "survey/formats.h"
#include "survey/gate.h"
#include "survey/json_document.h"
#include "survey/vocabulary.h"

namespace lodestar::survey {

namespace {

/// What an option with a value takes, as its messages say ("--jobs takes ...").
struct ValueRule {
  std::string_view option;  ///< the option's long name
  std::string_view takes;   ///< what it takes
};

/// The least and most --jobs takes.
constexpr long long kFewestJobs = 1, kMostJobs = 1024;

/// Every option with a value but --format, whose names come from the formats themselves,
/// and the gates, whose rules come from the gates table.
constexpr std::array<ValueRule, 5> kValueRules = {{
    {"--ada", "one of 83, 95, 2005, 2012 or 2022"},
    {"--files-from", "a file name (- for standard input)"},
    {"--ext", "file-name endings separated by commas, none of them empty"},
    {"--output", "a file name"},
    {"--jobs", "a whole number from 1 to 1024"},
}};

/// What a gate's option takes: "a whole number from 0 to 10000", "a number of 0 or more".
std::string gate_takes(const GateWord& gate) {
  return gate.whole_limit ? "a whole number from 0 to " + std::to_string(gate.most) : "a number of 0 or more";
}

/// The format names as a list: "table, csv, json or html".
std::string format_list() {
  std::string list;
  for (std::size_t k = 0; k < kFormats.size(); ++k) {
    if (k > 0) list += k + 1 == kFormats.size() ? " or " : ", ";
    list += kFormats[k].name;
  }
  return list;
}

/// The name kinds the later revisions' declarations are counted as, one line each.
std::string declaration_kinds_help() {
  std::string text = "Declarations the later revisions add enter the name inventories as:\n";
  for (const modern::DeclarationKindRow& row : modern::kDeclarationKinds) {
    std::string line = "  " + std::string(row.text) + ": " + std::string(key_of(kNameKindKeys, row.kind));
    // A line past 79 columns goes on, indented, after its last blank that fits.
    while (line.size() > 79) {
      const std::size_t blank = line.rfind(' ', 79);
      text += line.substr(0, blank) + "\n";
      line = "    " + line.substr(blank + 1);
    }
    text += line + "\n";
  }
  return text;
}

/// What OPTION takes, or nothing for an option without a value.
std::optional<std::string> what_option_takes(std::string_view option) {
  if (option == "--format") return "one of " + format_list();
  for (const ValueRule& rule : kValueRules)
    if (rule.option == option) return std::string(rule.takes);
  for (const GateWord& gate : kGates)
    if (gate.option == option) return gate_takes(gate);
  return std::nullopt;
}

/// TEXT as a message shows a value given: as it is, or "an empty value".
std::string shown_value(const std::string& text) { return text.empty() ? "an empty value" : text; }

/// TEXT as a whole number, if it is all digits (a '-' before them allowed) and fits.
std::optional<long long> whole_number(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// TEXT as a finite number of 0 or more, if it is one.
std::optional<double> gate_number(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

/// The endings of an --ext value, split at its commas.
std::vector<std::string> split_endings(const std::string& text) {
  std::vector<std::string> endings;
  std::size_t from = 0;
  for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
    endings.push_back(text.substr(from, comma - from));
  endings.push_back(text.substr(from));
  return endings;
}

/// A validator that lets through what ACCEPTS holds good. A value refused is named in the
/// validator's text, which the failure message (plain_failure) puts after what the option
/// takes.
CLI::Validator accepting(const std::function<bool(const std::string&)>& accepts) {
  return CLI::Validator(
      [accepts](std::string& text) -> std::string { return accepts(text) ? std::string() : "not " + shown_value(text); },
      "");
}

CLI::Validator whole_number_from(long long low, long long high) {
  return accepting([low, high](const std::string& text) {
    const std::optional<long long> value = whole_number(text);
    return value && *value >= low && *value <= high;
  });
}

/// TEXT after PREFIX, or nothing when it does not start with it.
std::optional<std::string> after(const std::string& text, std::string_view prefix) {
  if (text.rfind(prefix, 0) != 0) return std::nullopt;
  return text.substr(prefix.size());
}

/// The option library's error as one line in the program's words: the option, what it takes
/// and what it got. The library names the option first in each message it makes.
std::string plain_failure(const CLI::App*, const CLI::Error& error) {
  const std::string text = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::size_t colon = text.find(": ");
    const std::string extra = colon == std::string::npos ? text : text.substr(colon + 2);
    if (!extra.empty() && extra.front() == '-') return "unknown option " + extra + " (see --help)";
    return "unexpected argument " + extra + " (see --help)";
  }
  const std::size_t colon = text.find(": ");
  const std::string option = text.substr(0, std::min(colon, text.find(' ')));
  const std::optional<std::string> takes = what_option_takes(option);
  if (colon != std::string::npos && takes) {
    const std::string rest = text.substr(colon + 2);
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) return option + " takes " + *takes + ", " + rest;
    if (rest.rfind("At Most", 0) == 0) return option + " may be given only once";
    if (rest.find(" missing") != std::string::npos) return option + " takes " + *takes + ", but none was given";
  }
  if (text.find("was given a disallowed flag override") != std::string::npos)
    return (option.front() == '-' ? option : "--" + option) + " takes no value (see --help)";
  if (std::optional<std::string> rest = after(text, option + ": "); rest && rest->rfind("At Most", 0) == 0)
    return option + " may be given only once";
  return text + " (see --help)";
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
  const std::string description = "Measures a tree of Ada source files, written as " + format_list() +
                                  ":\nAda 83, 95, 2005, 2012 or 2022 by lodestar_gauge's rules, all cores at once.";
  CLI::App app{description, std::string(kProgramName)};
  app.footer(
      "Formats:\n" + formats_help() + "\n"
      "Revisions: --ada 83 reads each file exactly as lodestar_gauge does, with its\n"
      "capacities: 32,767 lines, 1,501 names, 132-character tokens, 50-character names\n"
      "in the inventories, 16-bit counters. The later revisions have none of those:\n"
      "64-bit counts, names of any length, Halstead's values in double precision, and\n"
      "a depth guard of 600 nested rules.\n\n" + declaration_kinds_help());
  app.get_formatter()->column_width(26);
  app.get_formatter()->label("OPTIONS", "OPTIONS");
  app.failure_message(plain_failure);

  // Every value is taken as text and checked by its validator, so that each refusal is
  // the option's own message; it is turned into its type once the parse is over.
  std::vector<std::string> paths, ext_values;
  std::string files_from, output, format(format_entry(Format::TABLE).name), jobs;
  std::array<std::string, kGates.size()> limits;  // each gate's value, in gates-table order
  std::string ada(modern::revision_name(AdaRevision::ADA_2022));
  bool quiet = false, no_halstead = false, units = false;
  const auto is_format = [](const std::string& text) { return find_format(text).has_value(); };
  const auto is_gate_number = [](const std::string& text) { return gate_number(text).has_value(); };
  const auto are_endings = [](const std::string& text) { return normalised_extensions(split_endings(text)).has_value(); };

  app.add_option("PATH", paths, "a file to analyse, or a directory to walk")->type_name("");
  const auto is_named = [](const std::string& text) { return !text.empty(); };
  CLI::Option* files_from_option = app.add_option("--files-from", files_from, "read more PATHs from FILE, one a line\n(- for standard input)")
      ->type_name("FILE")
      ->check(accepting(is_named));
  std::string default_endings;
  for (const std::string_view ending : kDefaultExtensions)
    default_endings += (default_endings.empty() ? "" : ",") + std::string(ending);
  app.add_option("--ext", ext_values, "file-name endings to take in a directory,\ncomma-separated (default: " + default_endings + ")")
      ->type_name("LIST")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(accepting(are_endings));
  app.add_option("--ada", ada, "the revision of Ada the files are read as: 83, 95,\n2005, 2012 or 2022 (default)")
      ->type_name("YEAR")
      ->check(accepting([](const std::string& text) { return modern::parse_revision(text).has_value(); }));
  app.add_option("-f,--format", format, format_names_text())->type_name("FORMAT")->check(accepting(is_format));
  app.add_option("-o,--output", output, "write to FILE instead of standard output\n(a file through a temporary one)")
      ->type_name("FILE")
      ->check(accepting(is_named));
  CLI::Option* jobs_option = app.add_option("-j,--jobs", jobs, "analyse N files at once (default: one worker\nper eight files found, up to the cores and 12)")
                                 ->type_name("N")
                                 ->check(whole_number_from(kFewestJobs, kMostJobs));
  // The gates, from the gates table.
  std::array<CLI::Option*, kGates.size()> gate_options{};
  for (std::size_t k = 0; k < kGates.size(); ++k) {
    const GateWord& gate = kGates[k];
    gate_options[k] = app.add_option(std::string(gate.option), limits[k], std::string(gate.help))
                          ->type_name(std::string(gate.value_name))
                          ->check(gate.whole_limit ? whole_number_from(0, gate.most) : accepting(is_gate_number));
  }
  app.add_flag("--units", units, "measure each program unit too: listed under\nits file (table), one line a unit (csv),\n"
                                 "in each file's object (json)")
      ->disable_flag_override();
  app.add_flag("--no-halstead", no_halstead, "table: leave out the Halstead columns")->disable_flag_override();
  app.add_flag("-q,--quiet", quiet, "no progress line and no notes")->disable_flag_override();
  app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kProgramVersion),
                       "print the version and exit");
  app.set_help_flag("-h,--help", "print this help and exit");

  // "--jobs=" would have the library take the next argument as the value: it is refused
  // here as the empty value it is.
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (argument.size() > 3 && argument.rfind("--", 0) == 0 && argument.back() == '=')
      if (const std::optional<std::string> takes = what_option_takes(argument.substr(0, argument.size() - 1)))
        return usage_error(argument.substr(0, argument.size() - 1) + " takes " + *takes + ", not an empty value");
  }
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
    std::ostringstream ignored, message;
    app.exit(error, ignored, message);
    return usage_error(message.str());
  }

  CommandLine line;
  SurveyOptions& options = line.options;
  options.paths = paths;
  if (files_from_option->count() > 0) line.files_from = files_from;
  if (paths.empty() && !line.files_from) return usage_error("no PATH given (see --help)");
  if (!ext_values.empty()) {
    std::vector<std::string> endings;
    for (const std::string& value : ext_values)
      for (std::string& ending : split_endings(value)) endings.push_back(std::move(ending));
    options.extensions = *normalised_extensions(endings);  // each value was checked
  }
  options.revision = *modern::parse_revision(ada);  // checked by its validator
  options.format = *find_format(format);  // checked
  if (!output.empty()) options.output = output;
  options.jobs = jobs_option->count() > 0 ? static_cast<int>(*whole_number(jobs)) : default_jobs;
  for (std::size_t k = 0; k < kGates.size(); ++k)
    if (gate_options[k]->count() > 0) {
      const double limit = kGates[k].whole_limit ? static_cast<double>(*whole_number(limits[k])) : *gate_number(limits[k]);
      set_gate_limit(options.gates, static_cast<Gate>(k), limit);
    }
  options.units = units || options.gates.on_units();
  options.quiet = quiet;
  options.halstead_columns = !no_halstead;
  return line;
}

}  // namespace lodestar::survey
