// Every Ada source in the repository, and a few made here at the analyzer's limits, run
// through lodestar_gauge FILE /S with every pause answered and surveyed by lodestar_survey:
// each figure of the survey's JSON is the one the interactive run's report file prints.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/console.h"
#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::shell_quoted;
using testing::TempFolder;
using testing::write_file;

/// JSON read with 32-bit reals, so that each real reads back exactly as the survey wrote it.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// What the reports print, as this test reads it back.
const std::vector<std::pair<std::string, std::string>> kOperatorLabels = {
    {"Boolean 'AND'", "and"},          {"Boolean 'OR'", "or"},           {"Boolean 'NOT'", "not"},
    {"Boolean 'XOR'", "xor"},          {"Modulus 'MOD'", "mod"},         {"Remainder 'REM'", "rem"},
    {"Absolute Value 'ABS'", "abs"},   {"Multiplication '*'", "*"},      {"Division '/'", "/"},
    {"Exponentiation '**'", "**"},     {"Addition '+'", "+"},            {"Subtraction '-'", "-"},
    {"Catenation '&'", "&"},           {"Equality '='", "="},            {"Inequality '/='", "/="},
    {"Less Than '<'", "<"},            {"Less Than Equals '<='", "<="},  {"Greater Than '>'", ">"},
    {"Greater Than Equals '>='", ">="}, {"Assignment ':='", ":="},
};
const std::vector<std::pair<std::string, std::string>> kNestingLabels = {
    {"IF construct", "if"}, {"LOOP construct", "loop"}, {"WHILE construct", "while"},
    {"FOR construct", "for"}, {"CASE construct", "case"}};
const std::vector<std::pair<std::string, std::string>> kOperatorConstructLabels = {
    {"IF    construct", "if"}, {"LOOP  construct", "loop"}, {"WHILE construct", "while"},
    {"FOR   construct", "for"}, {"CASE  construct", "case"}};
const std::vector<std::pair<std::string, std::string>> kInventoryTitles = {
    {"PACKAGES in file", "package"},   {"PROCEDURES in file", "procedure"}, {"FUNCTIONS in file", "function"},
    {"VARIABLES in file", "variable"}, {"CONSTANTS in file", "constant"},   {"GLOBAL VARIABLES in file", "global"},
    {"TASKS in file", "task"},         {"BLOCKS in file", "block"}};
const std::vector<std::pair<std::string, std::string>> kCommentBands = {
    {"There is an  extremely high", "extremely_high"}, {"There is a fairly high", "fairly_high"},
    {"There is a reasonable", "reasonable"}, {"There is a low", "low"}};
const std::vector<std::pair<std::string, std::string>> kDisparityBands = {
    {"A very large positive", "very_large_positive"}, {"A small positive", "small_positive"},
    {"A small negative", "small_negative"}, {"A large negative", "large_negative"}};
/// The first line each report writes to the report file, in report order, with the name the
/// survey gives the report.
const std::vector<std::pair<std::string, std::string>> kReportStarts = {
    {"      Comment count data", "comments"},    {"                   OPERATOR DATA", "operators"},
    {"               PACKAGES in file", "unit_names"}, {"                 VARIABLES in file", "data_names"},
    {"               TASKS in file", "tasks_and_blocks"}, {"Definition of Halstead variables", "halstead"}};

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

/// A report file, read line by line.
class ReportText {
 public:
  explicit ReportText(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      lines_.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    while (!lines_.empty() && trimmed(lines_.back()).empty()) lines_.pop_back();
  }

  /// The line where report REPORT (0..5) starts, or nothing when it was not printed.
  std::optional<std::size_t> start_of(std::size_t report) const {
    for (std::size_t k = 0; k < lines_.size(); ++k)
      if (lines_[k] == kReportStarts[report].first) return k;
    return std::nullopt;
  }

  /// The lines of REPORT, up to the next report's start or the end.
  std::vector<std::string> section(std::size_t report) const {
    const std::optional<std::size_t> start = start_of(report);
    if (!start) return {};
    std::size_t end = lines_.size();
    for (std::size_t next = report + 1; next < kReportStarts.size(); ++next)
      if (std::optional<std::size_t> s = start_of(next)) {
        end = *s;
        break;
      }
    return {lines_.begin() + static_cast<long>(*start), lines_.begin() + static_cast<long>(end)};
  }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

/// The value of the labelled line LABEL (label, dots to column 50, value) in LINES.
std::optional<std::string> labelled(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines) {
    if (line.size() <= 50 || line.compare(0, label.size(), label) != 0) continue;
    if (line.find_first_not_of('.', label.size()) < 50) continue;
    return trimmed(line.substr(50));
  }
  return std::nullopt;
}

int labelled_int(const std::vector<std::string>& lines, const std::string& label) {
  const std::optional<std::string> value = labelled(lines, label);
  EXPECT_TRUE(value) << "no line " << label;
  return value ? std::stoi(*value) : -99999;
}

/// The count a report shows for LABEL: its row, or 0 when the row is left out.
int count_row(const std::vector<std::string>& lines, const std::string& label) {
  const std::optional<std::string> value = labelled(lines, label);
  return value ? std::stoi(*value) : 0;
}

/// The band whose text starts one of LINES.
std::string band_of(const std::vector<std::string>& lines, const std::vector<std::pair<std::string, std::string>>& bands) {
  for (const std::string& line : lines)
    for (const auto& [text, band] : bands)
      if (line.rfind(text, 0) == 0) return band;
  return "none";
}

/// The name inventory lines of LINES: (kind, name, references) in the order printed.
Json inventory_of(const std::vector<std::string>& lines) {
  Json inventory = Json::array();
  std::string kind;
  for (const std::string& line : lines) {
    if (trimmed(line).empty()) kind.clear();  // a kind's list ends at a blank line
    bool title = false;
    for (const auto& [text, name] : kInventoryTitles)
      if (trimmed(line) == text) {
        kind = name;
        title = true;
      }
    if (title || kind.empty() || line.size() != 55 || line.rfind("NAME ", 0) == 0 || line[0] == '-') continue;
    std::string name = line.substr(0, 50);
    while (!name.empty() && name.back() == '.') name.pop_back();
    inventory.push_back({{"name", name}, {"kind", kind}, {"references", std::stoi(line.substr(50))}});
  }
  return inventory;
}

/// The image the report prints for the 32-bit VALUE (one decimal).
std::string printed(const Json& value) { return real_image(value.get<float>(), 1, 1, 0); }

/// "Xxx error occured at line    12" as the survey writes it: the number unpadded.
std::string one_line(const std::string& message) {
  return std::regex_replace(message, std::regex("(at line( number)?) +"), "$1 ");
}

/// Checks the survey's object F for one file against the interactive run's REPORT file,
/// SCREEN and exit STATUS.
void check_file(const Json& f, const ReportText& report, const std::string& screen, int status) {
  // A file that is not compilable prints every report, as an ok one does, after the notice.
  const std::string notice = "Attempting to parse a non_compilable program";
  const bool ok = f["outcome"] == "ok" || f["outcome"] == "not_compilable";
  EXPECT_EQ(status, ok ? 0 : 1);
  if (f["outcome"] == "not_compilable") {
    EXPECT_EQ(f["message"], notice);
  }
  if (ok) {
    EXPECT_EQ(f["outcome"] == "not_compilable", screen.find(notice) != std::string::npos);
  }

  // The failure: the last line of the report file (the syntax notice is on the screen only).
  const std::vector<std::string>& lines = report.lines();
  if (!ok) {
    ASSERT_FALSE(lines.empty());
    const Json& failure = f["failure"];
    if (failure["kind"] == "PARSER_ERROR") {
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines.back(), "Parser error");
      EXPECT_EQ(failure["line"], std::stoi(lines[lines.size() - 2]));
      std::smatch notice;
      ASSERT_TRUE(std::regex_search(screen, notice, std::regex("Incomplete .* at line number +[0-9]+")));
      EXPECT_EQ(f["message"], one_line(notice.str()));
      EXPECT_EQ(failure["construct"], notice.str().substr(11, notice.str().find(" at line number") - 11));
    } else {
      EXPECT_EQ(f["message"], one_line(lines.back()));
      std::smatch number;
      if (std::regex_search(lines.back(), number, std::regex("[0-9]+$"))) EXPECT_EQ(failure["line"], std::stoi(number.str()));
      else EXPECT_TRUE(failure["line"].is_null());
    }
  } else if (!lines.empty()) {
    EXPECT_EQ(lines.back().find("occured"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back(), "Parser error");
  }

  // Which reports were printed: all of them, none after a failure in the analysis, those
  // before the one that failed while printing (that one at most begun).
  std::size_t printed_reports = kReportStarts.size();
  if (!ok) {
    printed_reports = 0;
    const Json& failing = f["failure"]["report"];
    for (std::size_t r = 0; r < kReportStarts.size(); ++r)
      if (failing == kReportStarts[r].second) printed_reports = r;
  }
  for (std::size_t r = 0; r < kReportStarts.size(); ++r) {
    SCOPED_TRACE(kReportStarts[r].second);
    if (r < printed_reports) {
      EXPECT_TRUE(report.start_of(r));
    } else if (r > printed_reports) {
      EXPECT_FALSE(report.start_of(r));
    }
  }
  EXPECT_EQ(f["comments"].is_null(), printed_reports < 1);
  EXPECT_EQ(f["nesting"].is_null(), printed_reports < 1);
  EXPECT_EQ(f["operators"].is_null(), printed_reports < 2);
  EXPECT_EQ(f["names"].is_null(), printed_reports < 5);
  EXPECT_EQ(f["halstead"].is_null(), printed_reports < 6);
  const bool analysed = ok || !f["failure"]["report"].is_null();
  if (analysed) EXPECT_EQ(f["compilable"], screen.find(notice) == std::string::npos);
  else EXPECT_TRUE(f["compilable"].is_null());

  if (!f["comments"].is_null()) {
    const std::vector<std::string> r = report.section(0);
    const Json& c = f["comments"];
    EXPECT_EQ(c["lines"], labelled_int(r, "Total number of lines parsed"));
    EXPECT_EQ(c["comment_lines"], labelled_int(r, "Total number of comment lines parsed"));
    EXPECT_EQ(c["percent"], labelled_int(r, "Percentage of comments in the file"));
    EXPECT_EQ(c["band"], band_of(r, kCommentBands));
    const Json& n = f["nesting"];
    for (const auto& [label, key] : kNestingLabels) EXPECT_EQ(n["constructs"][key], count_row(r, label)) << label;
    EXPECT_EQ(n["max_level"], labelled_int(r, "Maximum nesting level"));
    EXPECT_EQ(n["max_level_line"], labelled_int(r, "Initial occurence line number"));
    Json peaks = Json::array();
    const std::regex peak("Total nesting +([0-9]+) deep occured +([0-9]+) times\\.");
    for (const std::string& line : r) {
      std::smatch m;
      if (std::regex_match(line, m, peak)) {
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(peaks.size()) + 1);
        peaks.push_back(std::stoi(m[2]));
      }
    }
    EXPECT_EQ(n["peaks"], peaks);
  }
  if (!f["operators"].is_null()) {
    const std::vector<std::string> r = report.section(1);
    const Json& o = f["operators"];
    for (const auto& [label, key] : kOperatorLabels) EXPECT_EQ(o["counts"][key], count_row(r, label)) << label;
    for (const auto& [label, key] : kOperatorConstructLabels) EXPECT_EQ(o["constructs"][key], count_row(r, label)) << label;
    EXPECT_EQ(o["distinct"], labelled_int(r, "Number of individual operators used"));
    EXPECT_EQ(o["occurrences"], labelled_int(r, "Total number of occurences"));
  }
  if (!f["names"].is_null()) {
    std::vector<std::string> r;
    for (std::size_t k = 2; k <= 4; ++k)
      for (const std::string& line : report.section(k)) r.push_back(line);
    const Json& n = f["names"];
    EXPECT_EQ(n["inventory"], inventory_of(r));
    EXPECT_EQ(n["operands"], labelled_int(r, "Total number of operands used"));
    EXPECT_EQ(n["operand_occurrences"], labelled_int(r, "Total number of occurences, all operands"));
  }
  if (!f["halstead"].is_null()) {
    const std::vector<std::string> r = report.section(5);
    const Json& h = f["halstead"];
    EXPECT_EQ(h["n"], labelled_int(r, "Program Vocabulary [n = n1 + n2]"));
    EXPECT_EQ(h["N"], labelled_int(r, "Actual Length      [N = N1 + N2]"));
    for (const auto& [key, label] : std::vector<std::pair<std::string, std::string>>{
             {"theoretical_length", "Theoretical Length [n1*log(n1) + n2*log(n2)]"},
             {"V", "Program Volume     [V = N*log(n)]"},
             {"L", "Program Level      [L = (2/n1)*(n2/N2)]"},
             {"D", "Program Difficulty [D = 1/L]"},
             {"E", "Program Effort     [E = V/L]"},
             {"difference", "Difference between theoretical and actual"},
             {"disparity", "Disparity (Difference / Total_lines_input)"}})
      EXPECT_EQ(printed(h[key]), labelled(r, label).value_or("none")) << key;
    EXPECT_EQ(h["band"], band_of(r, kDisparityBands));
    // The four counts they come from are the other reports' figures.
    EXPECT_EQ(h["n1"], f["operators"]["distinct"]);
    EXPECT_EQ(h["N1"], f["operators"]["occurrences"]);
    EXPECT_EQ(h["N2"], f["names"]["operand_occurrences"]);
    EXPECT_EQ(h["n2"], f["names"]["operands"].get<int>() - 1);
    EXPECT_EQ(h["n"], h["n1"].get<int>() + h["n2"].get<int>());
    // The reals keep their definitions exactly, each stored as a 32-bit value.
    const auto real = [&](const char* key) { return static_cast<double>(h[key].get<float>()); };
    EXPECT_EQ(real("D"), static_cast<float>(1.0 / real("L")));
    EXPECT_EQ(real("E"), static_cast<float>(real("V") / real("L")));
    EXPECT_EQ(real("difference"), static_cast<float>(real("theoretical_length") - h["N"].get<int>()));
    EXPECT_EQ(real("disparity"), static_cast<float>(real("difference") / f["comments"]["lines"].get<int>()));
  }
}

/// Every file of the repository with an Ada ending, outside the build folders.
std::vector<fs::path> repository_sources() {
  const fs::path root = testing::source_dir();
  std::vector<fs::path> sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && it.depth() == 0 && (name.rfind("build", 0) == 0 || name == ".git")) {
      it.disable_recursion_pending();
      continue;
    }
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (it->is_regular_file() && std::regex_search(lower, std::regex("\\.(ada|adb|ads|a)$"))) sources.push_back(it->path());
  }
  std::sort(sources.begin(), sources.end());
  return sources;
}

std::string repeated(const std::string& text, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += text;
  return out;
}

std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// Sources at and past the analyzer's limits, made here.
std::vector<std::pair<std::string, std::string>> limit_sources() {
  std::string objects = "package P is\n";
  for (int k = 1; k <= 1500; ++k) objects += "  N" + std::to_string(k) + " : Integer;\n";
  return {
      {"token_of_133", procedure("  " + std::string(133, 'A') + " := 1;\n")},
      {"token_of_132", procedure("  " + std::string(132, 'A') + " := 1;\n")},
      {"byte_above_127", procedure("  null; -- caf\xc3\xa9\n")},
      {"names_1502", objects + "end P;\n"},
      {"lines_32768", procedure(repeated("  null;\n", 32766))},
      {"operator_totals", procedure(repeated("  X := " + repeated("-(", 1000) + "1" + repeated(")", 1000) + ";\n", 17) +
                                    repeated("  X := " + repeated("abs (", 1000) + "1" + repeated(")", 1000) + ";\n", 17))},
      {"nested_deeply", procedure("  X := " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";\n")},
      {"fifteen_levels", procedure(repeated("if X then\n", 15) + "null;\n" + repeated("end if;\n", 15))},
      {"a_task_and_a_block", "procedure P is\n  task T;\n  task body T is begin null; end T;\nbegin\n  B : declare X : "
                             "Integer; begin X := X * 2 + X / 3; end B;\nend P;\n"},
  };
}

TEST(SurveyCrossCheck, EveryFigureIsTheInteractiveRuns) {
  const std::vector<fs::path> sources = repository_sources();
  ASSERT_GE(sources.size(), 30u);
  TempFolder work("lodestar-cross-check");
  std::string letters;
  for (int k = 0; k < 2000; ++k) letters += "y\n";
  write_file(work.path() / "letters", letters);

  // Each source copied to a folder of its own under a name the command tail keeps whole.
  std::vector<std::string> names;
  for (const fs::path& source : sources) names.push_back(fs::relative(source, testing::source_dir()).string());
  for (std::size_t k = 0; k < sources.size(); ++k) {
    fs::create_directory(work.path() / std::to_string(k));
    fs::copy_file(sources[k], work.path() / std::to_string(k) / "source.ada");
  }
  for (const auto& [name, text] : limit_sources()) {
    const std::string k = std::to_string(names.size());
    names.push_back("(made here) " + name);
    fs::create_directory(work.path() / k);
    write_file(work.path() / k / "source.ada", text);
  }

  std::string list;
  for (std::size_t k = 0; k < names.size(); ++k) list += std::to_string(k) + "/source.ada\n";
  write_file(work.path() / "list", list);
  const std::string survey = "cd " + shell_quoted(work.path().string()) + " && " + shell_quoted(LODESTAR_SURVEY_BINARY) +
                             " --ada 83 --format json --files-from list > survey.json";
  std::system(survey.c_str());
  const Json doc = Json::parse(read_file(work.path() / "survey.json"));
  ASSERT_EQ(doc["files"].size(), names.size());

  int failures = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k]);
    const fs::path folder = work.path() / std::to_string(k);
    const std::string gauge = "cd " + shell_quoted(folder.string()) + " && " + shell_quoted(LODESTAR_GAUGE_BINARY) +
                              " source.ada /S < ../letters > screen";
    const int raw = std::system(gauge.c_str());
    const Json& f = doc["files"][k];
    EXPECT_EQ(f["path"], std::to_string(k) + "/source.ada");
    check_file(f, ReportText(read_file(folder / "source.rep")), read_file(folder / "screen"),
               WIFEXITED(raw) ? WEXITSTATUS(raw) : -1);
    if (f["outcome"] == "failure") ++failures;
  }
  // The repository holds both kinds, and the limits all fail but the two just inside them.
  EXPECT_GE(failures, 15);
  EXPECT_LE(failures, static_cast<int>(names.size()) - 25);
}

}  // namespace
}  // namespace lodestar
