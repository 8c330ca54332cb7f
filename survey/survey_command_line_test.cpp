/*
 * Runs argument lists through parse_command_line and checks what comes back: the options of a run
 * that may start, or a status and text when the program is to end at once. Nothing is opened or
 * analysed, so the paths and list files named here need not exist. Several tests compare whole
 * messages, which are put together from the value rules and the gates table, so a change to a
 * limit or a wording there must be made here too. The help is checked against the same tables the
 * program builds it from.
 */
#include "survey/survey_command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analyzer/modern/declaration_kinds.h"
#include "survey/formats.h"

namespace lodestar::survey {
namespace {

// The --jobs default is passed in as 15, so the result does not depend on the machine's cores.
CommandLine parsed(const std::vector<std::string>& arguments) { return parse_command_line(arguments, 15); }

TEST(CommandLine, DefaultsForPathsAlone) {
  const CommandLine line = parsed({"src", "lib/x.ada"});
  // This tests whether a status is set, not its value: a status of 0, as after --help, would fail
  // here too.
  ASSERT_FALSE(line.status) << line.text;
  const SurveyOptions& o = line.options;
  EXPECT_EQ(o.paths, (std::vector<std::string>{"src", "lib/x.ada"}));
  EXPECT_EQ(o.extensions, (std::vector<std::string>{".ada", ".adb", ".ads", ".a"}));
  EXPECT_EQ(o.format, Format::TABLE);
  EXPECT_FALSE(o.output);
  EXPECT_EQ(o.jobs, 15);
  EXPECT_FALSE(o.gates.max_nesting || o.gates.min_comment_percent || o.gates.max_volume || o.gates.max_effort);
  EXPECT_FALSE(o.gates.on_units());
  EXPECT_FALSE(o.units);
  EXPECT_FALSE(o.quiet);
  EXPECT_TRUE(o.halstead_columns);
  EXPECT_FALSE(line.files_from);
}

TEST(CommandLine, EveryOption) {
  // Both spellings of a value are used, "--jobs=3" and "--max-nesting 4". The "--" ends the
  // options, without which -odd.ada would be read as one.
  const CommandLine line =
      parsed({"--format", "json", "-o", "out.json", "--jobs=3", "--ext", "ADB,ads", "--ext", ".Txt", "--max-nesting", "4",
              "--min-comment-percent", "12.5", "--max-volume", "1e4", "--max-effort=250000", "--quiet", "--no-halstead",
              "--files-from", "-", "--", "-odd.ada"});
  ASSERT_FALSE(line.status) << line.text;
  const SurveyOptions& o = line.options;
  EXPECT_EQ(o.paths, (std::vector<std::string>{"-odd.ada"}));
  EXPECT_EQ(o.format, Format::JSON);
  EXPECT_EQ(o.output, "out.json");
  EXPECT_EQ(o.jobs, 3);
  // Repeated --ext lists are joined in the order given: "ADB,ads" splits into ADB and ads, .Txt
  // follows, and each is then lower-cased and given its dot.
  EXPECT_EQ(o.extensions, (std::vector<std::string>{".adb", ".ads", ".txt"}));
  EXPECT_EQ(o.gates.max_nesting, 4);
  EXPECT_EQ(o.gates.min_comment_percent, 12.5);
  // Volume and effort limits are read as real numbers, so an exponent is accepted; a whole-number
  // gate would refuse 1e4.
  EXPECT_EQ(o.gates.max_volume, 1e4);
  EXPECT_EQ(o.gates.max_effort, 250000.0);
  EXPECT_TRUE(o.quiet);
  EXPECT_FALSE(o.halstead_columns);
  EXPECT_EQ(line.files_from, "-");
  // With --files-from the list of PATHs may be empty; without it the same empty list is a usage
  // error.
  EXPECT_EQ(parsed({"--files-from", "list.txt"}).options.paths, std::vector<std::string>{});
  EXPECT_EQ(parsed({"-f", "csv", "x"}).options.format, Format::CSV);
  // An option's value is one argument: what follows it is a PATH again.
  const CommandLine ext = parsed({"--ext", "ada", "x.ada", "--files-from", "list", "y"});
  // The list given replaces the default endings instead of adding to them. The option's
  // expected(1) and allow_extra_args(false) keep it from taking x.ada as a second value.
  EXPECT_EQ(ext.options.extensions, std::vector<std::string>{".ada"});
  EXPECT_EQ(ext.options.paths, (std::vector<std::string>{"x.ada", "y"}));
}

// A usage error ends the program with status 2 and one line saying what.
TEST(CommandLine, UsageErrors) {
  // The cases are refused at different stages: "--ext=" before the library parses, most others by
  // a validator or the library, and the empty list only after a successful parse. "nan" and "inf"
  // do read as numbers and are turned away for not being finite, "adb," leaves an empty ending
  // after its comma, and 1000001 is one past the gate's most.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {},
           {"--bogus", "x"},
           {"x", "--jobs"},
           {"x", "--jobs", "0"},
           {"x", "--jobs", "many"},
           {"x", "--format", "xml"},
           {"x", "--max-nesting", "-1"},
           {"x", "--max-volume", "nan"},
           {"x", "--min-comment-percent", "ten"},
           {"x", "--max-effort", "inf"},
           {"x", "--ext", ","},
           {"x", "--ext", "adb,"},
           {"x", "--ext="},
           {"x", "--files-from"},
           {"--files-from", "-", "--files-from", "-"},
           {"x", "--quiet=yes"},
           {"x", "--units=yes"},
           {"x", "--max-cyclomatic"},
           {"x", "--max-cyclomatic", "-1"},
           {"x", "--max-cyclomatic", "2.5"},
           {"x", "--max-unit-lines", "1000001"},
           {"x", "--max-unit-lines="},
           {"x", "--max-parameters", "few"},
           {"x", "--max-parameters", "1", "--max-parameters", "2"},
       }) {
    std::string joined;
    for (const std::string& a : arguments) joined += a + " ";
    const CommandLine line = parsed(arguments);
    EXPECT_EQ(line.status, 2) << joined;
    EXPECT_FALSE(line.text.empty()) << joined;
    // The library's messages may hold line breaks; one_line turns them into blanks before the text
    // is returned.
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << joined << ": " << line.text;
  }
}

// --help names every option and fits 80 columns; --version gives the name and version.
TEST(CommandLine, HelpAndVersion) {
  const CommandLine help = parsed({"--help"});
  ASSERT_EQ(help.status, 0);
  std::istringstream lines(help.text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  for (const char* option : {"PATH", "--files-from", "--ext", "--ada", "--format", "--output", "--jobs", "--max-nesting",
                             "--min-comment-percent", "--max-volume", "--max-effort", "--max-cyclomatic",
                             "--max-unit-lines", "--max-parameters", "--units", "--no-halstead", "--quiet",
                             "--version", "--help"})
    EXPECT_NE(help.text.find(option), std::string::npos) << option;
  // The help names every format and how each later declaration is counted, from their tables.
  for (const FormatEntry& format : kFormats) EXPECT_NE(help.text.find(std::string(format.help)), std::string::npos) << format.name;
  // declaration_kinds_help breaks a row at a blank and starts the next line with four more, so
  // putting one blank in place of the break and its indent restores the row. Rows themselves start
  // with two blanks and stay apart. Each replacement removes a line break, so the loop ends.
  std::string unwrapped = help.text;  // a long row goes on, indented, on the next line
  for (std::size_t at; (at = unwrapped.find("\n    ")) != std::string::npos;) unwrapped.replace(at, 5, " ");
  for (const modern::DeclarationKindRow& row : modern::kDeclarationKinds)
    EXPECT_NE(unwrapped.find(std::string(row.text) + ": "), std::string::npos) << row.text;
  const CommandLine version = parsed({"--version"});
  EXPECT_EQ(version.status, 0);
  // The line break at the end is added by parse_command_line, not by the library.
  EXPECT_EQ(version.text, "lodestar_survey " LODESTAR_VERSION "\n");
}

// --units measures the units; each unit gate sets its limit and implies --units.
TEST(CommandLine, UnitsAndTheirGates) {
  EXPECT_TRUE(parsed({"--units", "x"}).options.units);
  // The implication runs one way: a unit gate turns the units on, but --units sets no gate.
  EXPECT_FALSE(parsed({"--units", "x"}).options.gates.on_units());
  const CommandLine line = parsed({"x", "--max-cyclomatic", "10", "--max-unit-lines=200", "--max-parameters", "0"});
  ASSERT_FALSE(line.status) << line.text;
  EXPECT_TRUE(line.options.units);
  EXPECT_EQ(line.options.gates.max_cyclomatic, 10);
  EXPECT_EQ(line.options.gates.max_unit_lines, 200);
  // A limit of 0 is a real limit: a gate is set when its option was given, whatever the value.
  EXPECT_EQ(line.options.gates.max_parameters, 0);
  // 1000000 is the most these gates take, so this also checks that the upper end is included.
  for (const char* gate : {"--max-cyclomatic", "--max-unit-lines", "--max-parameters"})
    EXPECT_TRUE(parsed({"x", gate, "1000000"}).options.units) << gate;
  // A bad value gets the same kind of message as the other gates'.
  EXPECT_EQ(parsed({"x", "--max-cyclomatic", "-1"}).text,
            "--max-cyclomatic takes a whole number from 0 to 1000000, not -1");
  // This message is made before the library parses, as the library would take the next argument
  // for the missing value.
  EXPECT_EQ(parsed({"x", "--max-unit-lines="}).text, "--max-unit-lines takes a whole number from 0 to 1000000, not an empty value");
  // With no argument left to take, the library raises the error itself and plain_failure words it.
  EXPECT_EQ(parsed({"x", "--max-parameters"}).text, "--max-parameters takes a whole number from 0 to 1000000, but none was given");
  // The upper end comes from each gate's own row, hence 10000 here and 1000000 above.
  EXPECT_EQ(parsed({"x", "--max-nesting", "-1"}).text, "--max-nesting takes a whole number from 0 to 10000, not -1");
}

// --ada takes each revision's year; without it the files are read as Ada 2022.
TEST(CommandLine, AdaTakesTheRevisionsYear) {
  EXPECT_EQ(parsed({"src"}).options.revision, AdaRevision::ADA_2022);
  const std::pair<const char*, AdaRevision> cases[] = {{"83", AdaRevision::ADA_83},     {"95", AdaRevision::ADA_95},
                                                       {"2005", AdaRevision::ADA_2005}, {"2012", AdaRevision::ADA_2012},
                                                       {"2022", AdaRevision::ADA_2022}};
  for (const auto& [year, revision] : cases) {
    EXPECT_EQ(parsed({"--ada", year, "src"}).options.revision, revision) << year;
    EXPECT_EQ(parsed({"--ada=" + std::string(year), "src"}).options.revision, revision) << year;
  }
  // "-83" shows that an argument starting with a dash is still taken as the option's value and
  // refused as such, not reported as an unknown option.
  for (const char* bad : {"1983", "ada83", "20 22", "9", "-83"}) {
    const CommandLine line = parsed({"--ada", bad, "src"});
    EXPECT_EQ(line.status, 2) << bad;
    EXPECT_EQ(line.text, "--ada takes one of 83, 95, 2005, 2012 or 2022, not " + std::string(bad)) << bad;
  }
}

TEST(CommandLine, NormalisesEndings) {
  EXPECT_EQ(normalised_extensions({"ADA", ".Adb", "a"}), (std::vector<std::string>{".ada", ".adb", ".a"}));
  // One empty ending makes the whole list invalid; the good ones are not kept.
  EXPECT_EQ(normalised_extensions({"ada", ""}), std::nullopt);
  // A lone dot already has its leading dot but names no ending, so it is refused like an empty
  // one.
  EXPECT_EQ(normalised_extensions({"."}), std::nullopt);
}

}  // namespace
}  // namespace lodestar::survey
