// Every way a lodestar_gauge run can fail, end to end. Each case writes its source into a
// fresh working folder, runs the program with the report switch (in-process, and once more
// through the built program), and checks the exit status (1), the whole screen and the
// whole report file against golden files in expected/ (CASE.screen, CASE.report; no
// CASE.report means the run must not create a report file), and that nothing else in the
// folder was created or changed. Big sources are generated here, not kept as files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analyzer/driver/analysis_run.h"
#include "analyzer/parser/parser.h"
#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using testing::expect_golden;
using testing::read_file;
using testing::write_file;

const fs::path kGolden = LODESTAR_FAILURE_GOLDEN;

/// TEXT repeated COUNT times.
std::string repeated(const std::string& text, int count) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

/// A library procedure P whose body is BODY.
std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// Sixteen if statements, one inside the other, with a null statement at the bottom.
std::string sixteen_nested_ifs() {
  std::string opening;
  std::string closing;
  for (int depth = 1; depth <= 16; ++depth) {
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    opening += indent + "if X then\n";
    closing = indent + "end if;\n" + closing;
  }
  return procedure(opening + std::string(34, ' ') + "null;\n" + closing);
}

/// A package declaring COUNT objects N1 .. NCOUNT of type Integer, one a line.
std::string package_of_objects(int count) {
  std::string source = "package P is\n";
  for (int i = 1; i <= count; ++i) source += "  N" + std::to_string(i) + " : Integer;\n";
  return source + "end P;\n";
}

/// What one failing run is given, and what it is expected to leave besides its screen.
struct FailureCase {
  const char* name;                    ///< the golden files' base name
  std::vector<std::string> arguments;  ///< after the program name
  std::string keys;                    ///< the keyboard input
  std::function<void(const fs::path&)> prepare;  ///< fills the working folder
  const char* report = nullptr;        ///< the report file the run writes (none: null)
};

/// A prepare step writing SOURCE as the file NAME.
std::function<void(const fs::path&)> source_file(const std::string& name, std::function<std::string()> source) {
  return [name, source](const fs::path& work) { write_file(work / name, source()); };
}

const std::string kPauseLetters(200, 'x');

const std::vector<FailureCase>& failure_cases() {
  static const std::vector<FailureCase> cases = {
      // The parser's failure: the label and line on the screen, "Parser error" after it.
      {"parser_error", {"p.ada", "/S"}, "",
       source_file("p.ada", [] { return procedure("  if X then\n    null;\n  end;\n"); }), "p.rep"},

      // A name that passed the existence check but does not open is a race the program
      // cannot be driven into; what a user meets instead is the retry dialogue, here with
      // the input ending at the prompt that follows it.
      {"missing_file_then_end_of_input", {"missing.ada", "/S"}, "", nullptr},

      // The file system refuses: a directory given as the source, and a source whose report
      // file would be the source itself.
      {"directory_as_source", {"folder.ada", "/S"}, "",
       [](const fs::path& work) { fs::create_directory(work / "folder.ada"); }},
      {"report_file_is_the_source", {"notes.rep", "/S"}, "",
       source_file("notes.rep", [] { return procedure("  null;\n"); })},

      // Input ends where the program waits: at the file-name prompt, and at a pause (the
      // first, and the third, after two letters).
      {"end_at_the_prompt", {}, "", nullptr},
      {"end_at_the_first_pause", {"p.ada", "/S"}, "",
       source_file("p.ada", [] { return procedure("  null;\n"); }), "p.rep"},
      {"end_at_the_third_pause", {"p.ada", "/S"}, "xx",
       source_file("p.ada", [] { return procedure("  null;\n"); }), "p.rep"},

      // A report file that cannot be written (here a link to a full device): the device
      // failure at the first pause, where the first screen's text is flushed; and after
      // another failure, when the file is closed with that failure's message in it. The
      // device error's message is on the screen only.
      {"report_file_on_a_full_device", {"p.ada", "/S"}, kPauseLetters,
       [](const fs::path& work) {
         write_file(work / "p.ada", procedure("  null;\n"));
         fs::create_symlink("/dev/full", work / "p.rep");
       }},
      {"report_file_full_at_the_failure_message", {"p.ada", "/S"}, kPauseLetters,
       [](const fs::path& work) {
         write_file(work / "p.ada", procedure("  X := $1;\n"));
         fs::create_symlink("/dev/full", work / "p.rep");
       }},

      // Values out of their range: a 133-character token, a byte above 127, the 1,502nd
      // name, a sixteenth nesting level, a 51-character name in an inventory, and a Halstead
      // level of 0 (two names, one operator, repeated references) that the difficulty
      // divides by.
      {"token_of_133_characters", {"p.ada", "/S"}, "",
       source_file("p.ada", [] { return procedure("  " + std::string(133, 'A') + " := 1;\n"); }), "p.rep"},
      {"byte_above_127", {"p.ada", "/S"}, "",
       source_file("p.ada", [] { return procedure("  null; -- caf\xc3\xa9\n"); }), "p.rep"},
      // (P, N1, Integer and N2 .. N1500 are 1,502 names.)
      {"name_1502", {"p.ada", "/S"}, "", source_file("p.ada", [] { return package_of_objects(1500); }), "p.rep"},
      {"sixteen_nesting_levels", {"p.ada", "/S"}, "", source_file("p.ada", sixteen_nested_ifs), "p.rep"},
      {"name_of_51_characters", {"p.ada", "/S"}, kPauseLetters,
       source_file("p.ada",
                   [] {
                     const std::string name = "P" + std::string(50, 'q');
                     return "procedure " + name + " is\nbegin\n  null;\nend " + name + ";\n";
                   }),
       "p.rep"},
      {"halstead_level_zero", {"p.ada", "/S"}, kPauseLetters,
       source_file("p.ada", [] { return procedure("  X := X;\n"); }), "p.rep"},

      // 16-bit overflows: the line counter past 32,767 lines, and the count of repeated
      // references (33 a line, 1,000 lines) past 32,767.
      {"line_32768", {"p.ada", "/S"}, "", source_file("p.ada", [] { return procedure(repeated("  null;\n", 32800)); }),
       "p.rep"},
      {"repeated_references_past_32767", {"p.ada", "/S"}, "",
       source_file("p.ada", [] { return procedure(repeated("  X := X" + repeated(" + X", 31) + ";\n", 1000)); }),
       "p.rep"},
      // The operator totals, counted after the parse's pause: 17,000 minus signs and 17,000
      // "abs", each count in range, their sum not.
      {"operator_totals_past_32767", {"p.ada", "/S"}, kPauseLetters,
       source_file("p.ada",
                   [] {
                     const std::string minus = "  X := " + repeated("-(", 1000) + "1" + repeated(")", 1000) + ";\n";
                     const std::string abs = "  X := " + repeated("abs (", 1000) + "1" + repeated(")", 1000) + ";\n";
                     return procedure(repeated(minus, 17) + repeated(abs, 17));
                   }),
       "p.rep"},

      // Nesting deeper than the parser recurses: parentheses past its depth limit.
      {"nested_too_deeply", {"p.ada", "/S"}, "",
       source_file("p.ada",
                   [] {
                     const int depth = Parser::kMaxDepth + 1;
                     return procedure("  X := " + std::string(depth, '(') + "1" + std::string(depth, ')') + ";\n");
                   }),
       "p.rep"},

      // The scanner's four malformed tokens, each after the first two tokens.
      {"illegal_identifier", {"p.ada", "/S"}, "", source_file("p.ada", [] { return procedure("  X__1 := 1;\n"); }),
       "p.rep"},
      {"illegal_numeric_literal", {"p.ada", "/S"}, "", source_file("p.ada", [] { return procedure("  X := 12AB;\n"); }),
       "p.rep"},
      {"illegal_string_literal", {"p.ada", "/S"}, "",
       source_file("p.ada", [] { return procedure("  X := \"never closed;\n"); }), "p.rep"},
      {"illegal_character", {"p.ada", "/S"}, "", source_file("p.ada", [] { return procedure("  X := $1;\n"); }),
       "p.rep"},
  };
  return cases;
}

/// Every file under ROOT (folders too, as empty entries, and links as their targets) with its
/// bytes, by relative path.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      files[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else {
      files[name] = entry.is_directory() ? std::string("<folder>") : read_file(entry.path());
    }
  }
  return files;
}

int run_in_process(const fs::path& work, const FailureCase& c, std::string& screen) {
  return testing::run_analyzer_in_process(work, c.arguments, c.keys, screen);
}

int run_program(const fs::path& work, const FailureCase& c, std::string& screen) {
  return testing::run_analyzer_binary(LODESTAR_GAUGE_BINARY, work, c.arguments, c.keys, screen);
}

using Runner = int (*)(const fs::path&, const FailureCase&, std::string&);

void check_case(const FailureCase& c, Runner runner) {
  const testing::TempFolder work("lodestar-failure");
  if (c.prepare) c.prepare(work.path());
  const auto before = snapshot(work.path());
  std::string screen;
  const int status = runner(work.path(), c, screen);

  EXPECT_EQ(status, 1);
  expect_golden(kGolden / (std::string(c.name) + ".screen"), screen);
  auto after = snapshot(work.path());
  if (c.report) {
    const auto report = after.find(c.report);
    if (report == after.end()) {
      ADD_FAILURE() << "no report file " << c.report;
    } else {
      expect_golden(kGolden / (std::string(c.name) + ".report"), report->second);
      after.erase(report);
    }
  }
  EXPECT_EQ(after, before) << "the run created or changed files other than its report file";
}

// Cases are shown by name in test failures, not as bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureTable : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTable, InProcess) { check_case(GetParam(), run_in_process); }
TEST_P(FailureTable, ThroughTheProgram) { check_case(GetParam(), run_program); }

INSTANTIATE_TEST_SUITE_P(Cases, FailureTable, ::testing::ValuesIn(failure_cases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lodestar
