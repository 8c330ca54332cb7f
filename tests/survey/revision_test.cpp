// lodestar_survey run as a program with each --ada value: the fixtures of the later revisions
// (tests/modern) read as their expectation files say, figure by figure, and by default as Ada
// 2022; each revision's reserved words; a file of pragmas alone; the values --ada refuses.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_file;
using testing::shell_quoted;
using testing::TempFolder;
using testing::write_file;

const fs::path kFixtures = fs::path(LODESTAR_SOURCE_DIR) / "tests/modern";

/// What one run gave.
struct SurveyRun {
  int status = -1;
  std::string out;
  std::string err;
};

/// lodestar_survey run in FOLDER with ARGUMENTS.
SurveyRun survey(const fs::path& folder, const std::vector<std::string>& arguments) {
  const fs::path out = folder / "run.out", err = folder / "run.err";
  std::string command = "cd " + shell_quoted(folder.string()) + " && " + shell_quoted(LODESTAR_SURVEY_BINARY);
  for (const std::string& a : arguments) command += " " + shell_quoted(a);
  command += " >" + shell_quoted(out.string()) + " 2>" + shell_quoted(err.string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  SurveyRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
  fs::remove(out);
  fs::remove(err);
  return run;
}

/// One fixture's expectation: the revisions it is read in, and the figures of one of them.
struct Expectation {
  std::vector<std::string> accepted;  ///< the revisions that read it to the end
  std::string figures_revision;       ///< the revision the figures are of
  std::vector<std::string> figures;   ///< "outcome ok", "lines 12", "name X VARIABLE 2", ...
};

Expectation expectation_of(const fs::path& path) {
  Expectation e;
  std::istringstream lines(read_file(path));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "accept") {
      for (std::string r; words >> r;) e.accepted.push_back(r);
    } else if (key == "figures") {
      words >> e.figures_revision;
    } else if (!key.empty() && key[0] != '#' && key != "reject" && key != "gnat-accept" && key != "gnat-reject" &&
               key != "gnat-flags") {
      e.figures.push_back(line);
    }
  }
  return e;
}

/// The figures of one file's JSON object in the expectation files' words.
std::vector<std::string> figures_of(const json& f) {
  static const std::map<std::string, std::string> kOutcomes = {
      {"ok", "ok"}, {"no_compilation_unit", "only_pragmas"}, {"not_compilable", "no_unit"}, {"failure", "incomplete"}};
  std::vector<std::string> out = {"outcome " + kOutcomes.at(f["outcome"].get<std::string>())};
  if (f["outcome"] == "failure") {
    out.push_back("failure " + f["message"].get<std::string>());
    return out;
  }
  out.push_back("lines " + f["comments"]["lines"].dump());
  out.push_back("comment_lines " + f["comments"]["comment_lines"].dump());
  for (const auto& [symbol, n] : f["operators"]["counts"].items())
    if (n != 0) out.push_back("operator " + symbol + " " + n.dump());
  for (const auto& [kind, n] : f["nesting"]["constructs"].items())
    if (n != 0) out.push_back("construct " + kind + " " + n.dump());
  out.push_back("nesting " + f["nesting"]["max_level"].dump() + " " + f["nesting"]["max_level_line"].dump());
  for (std::size_t d = 0; d < f["nesting"]["peaks"].size(); ++d)
    if (f["nesting"]["peaks"][d] != 0) out.push_back("peak " + std::to_string(d + 1) + " " + f["nesting"]["peaks"][d].dump());
  for (const json& name : f["names"]["inventory"]) {
    std::string kind = name["kind"];
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    out.push_back("name " + name["name"].get<std::string>() + " " + kind + " " + name["references"].dump());
  }
  return out;
}

/// FIGURES as a row shows them: after a failure only the outcome and the failure (a failure
/// row holds no figures); in sorted order (the inventories list the names by kind).
std::vector<std::string> comparable(std::vector<std::string> figures) {
  if (std::find(figures.begin(), figures.end(), "outcome incomplete") != figures.end())
    std::erase_if(figures, [](const std::string& f) { return f.rfind("outcome ", 0) != 0 && f.rfind("failure ", 0) != 0; });
  std::sort(figures.begin(), figures.end());
  return figures;
}

std::vector<fs::path> fixtures() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures))
    if (entry.path().extension() == ".adb" || entry.path().extension() == ".ads") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Each fixture surveyed as the revision its expectation gives the figures of: every figure
// of its row is the expectation's; one that holds only pragmas has the outcome of no
// compilation unit.
TEST(SurveyRevisions, EachFixtureHasItsExpectedFigures) {
  TempFolder work("lodestar-survey-revisions");
  int compared = 0;
  for (const fs::path& source : fixtures()) {
    SCOPED_TRACE(source.filename().string());
    fs::path expect = source;
    const Expectation e = expectation_of(expect.replace_extension(".expect"));
    ASSERT_FALSE(e.figures_revision.empty());
    const SurveyRun run = survey(work.path(), {"--ada", e.figures_revision, "--format", "json", source.string()});
    const json doc = json::parse(run.out);
    EXPECT_EQ(doc["ada"], e.figures_revision);
    EXPECT_EQ(comparable(figures_of(doc["files"][0])), comparable(e.figures));
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// Without --ada every fixture is read as Ada 2022: those Ada 2022 accepts are analysed to the
// end (ok, or no compilation unit), the others are failure rows; the run reports both.
TEST(SurveyRevisions, TheDefaultIsAda2022) {
  TempFolder work("lodestar-survey-revisions");
  const SurveyRun run = survey(work.path(), {"--format", "json", "--jobs", "3", kFixtures.string()});
  const json doc = json::parse(run.out);
  EXPECT_EQ(doc["ada"], "2022");
  std::map<std::string, std::string> outcomes;
  for (const json& f : doc["files"]) outcomes[fs::path(f["path"].get<std::string>()).filename().string()] = f["outcome"];
  int failures = 0;
  for (const fs::path& source : fixtures()) {
    SCOPED_TRACE(source.filename().string());
    fs::path expect = source;
    const Expectation e = expectation_of(expect.replace_extension(".expect"));
    const bool accepted = std::find(e.accepted.begin(), e.accepted.end(), "2022") != e.accepted.end();
    const std::string outcome = outcomes.at(source.filename().string());
    if (accepted) {
      EXPECT_TRUE(outcome == "ok" || outcome == "no_compilation_unit") << outcome;
    } else {
      EXPECT_EQ(outcome, "failure");
      ++failures;
    }
  }
  EXPECT_EQ(doc["totals"]["failures"], failures);
  EXPECT_EQ(doc["totals"]["no_compilation_unit"], 1);  // nobody.adb
  EXPECT_EQ(run.status, 1);
}

// Each revision's reserved words: a word that is a name in the revisions before its own is
// refused from its own on, with the construct the recogniser was in.
TEST(SurveyRevisions, EachRevisionReservesItsOwnWords) {
  struct Case {
    const char* word;
    const char* first;  // the revision that reserves it
  };
  const Case cases[] = {{"protected", "95"}, {"until", "95"}, {"interface", "2005"}, {"overriding", "2005"},
                        {"synchronized", "2005"}, {"some", "2012"}, {"parallel", "2022"}};
  const char* const revisions[] = {"83", "95", "2005", "2012", "2022"};
  TempFolder work("lodestar-survey-revisions");
  for (const Case& c : cases) {
    write_file(work.path() / "p.ada", "procedure P is\n  " + std::string(c.word) + " : Integer := 0;\nbegin\n  null;\nend P;\n");
    bool reserved = false;
    for (const char* revision : revisions) {
      SCOPED_TRACE(std::string(c.word) + " in " + revision);
      reserved = reserved || std::string(revision) == c.first;
      const SurveyRun run = survey(work.path(), {"--ada", revision, "--format", "csv", "p.ada"});
      EXPECT_EQ(run.status, reserved ? 1 : 0);
      const std::string row = run.out.substr(run.out.find('\n') + 1);
      if (reserved) {
        EXPECT_EQ(row.rfind("p.ada,failure,Incomplete ", 0), 0u) << row;
        EXPECT_NE(row.find(" at line number 2"), std::string::npos) << row;
      } else {
        EXPECT_EQ(row.rfind("p.ada,ok,ok,", 0), 0u) << row;
      }
    }
  }
}

// A file of pragmas alone is no compilation unit in a later revision, with no failure and no
// gate; in Ada 83 it stays the notice lodestar_gauge shows.
TEST(SurveyRevisions, OnlyPragmasIsNoCompilationUnit) {
  TempFolder work("lodestar-survey-revisions");
  write_file(work.path() / "none.adb", "-- a file that holds no body\npragma No_Body;\n");
  for (const char* revision : {"95", "2005", "2012", "2022"}) {
    SCOPED_TRACE(revision);
    const SurveyRun run = survey(work.path(), {"--ada", revision, "--format", "json", "--min-comment-percent", "90", "none.adb"});
    EXPECT_EQ(run.status, 0);
    const json doc = json::parse(run.out);
    const json& f = doc["files"][0];
    EXPECT_EQ(f["outcome"], "no_compilation_unit");
    EXPECT_EQ(f["message"], "no compilation unit");
    EXPECT_TRUE(f["failure"].is_null());
    EXPECT_TRUE(f["gates"].empty());
    EXPECT_EQ(f["compilable"], false);
    EXPECT_EQ(doc["totals"]["no_compilation_unit"], 1);
    EXPECT_EQ(doc["totals"]["failures"], 0);
  }
  const SurveyRun table = survey(work.path(), {"none.adb"});
  EXPECT_NE(table.out.find("  no compilation unit\n"), std::string::npos) << table.out;
  const json ada83 = json::parse(survey(work.path(), {"--ada", "83", "--format", "json", "none.adb"}).out);
  EXPECT_EQ(ada83["files"][0]["outcome"], "not_compilable");
  EXPECT_EQ(ada83["ada"], "83");
}

// A value --ada does not take is a usage error in the program's words.
TEST(SurveyRevisions, BadValuesAreRefused) {
  TempFolder work("lodestar-survey-revisions");
  write_file(work.path() / "p.ada", "procedure P is begin null; end P;\n");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--ada", "2023", "p.ada"}, "--ada takes one of 83, 95, 2005, 2012 or 2022, not 2023"},
      {{"--ada", "ada95", "p.ada"}, "--ada takes one of 83, 95, 2005, 2012 or 2022, not ada95"},
      {{"--ada", "", "p.ada"}, "--ada takes one of 83, 95, 2005, 2012 or 2022, not an empty value"},
      {{"--ada=", "p.ada"}, "--ada takes one of 83, 95, 2005, 2012 or 2022, not an empty value"},
      {{"p.ada", "--ada"}, "--ada takes one of 83, 95, 2005, 2012 or 2022, but none was given"},
      {{"--ada", "83", "--ada", "95", "p.ada"}, "--ada may be given only once"},
  };
  for (const auto& [arguments, message] : cases) {
    const SurveyRun run = survey(work.path(), arguments);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "lodestar_survey: " + message + "\n");
  }
}

// The help says which revisions are read and each mode's limits.
TEST(SurveyRevisions, TheHelpNamesTheRevisionsAndTheirLimits) {
  TempFolder work("lodestar-survey-revisions");
  const SurveyRun help = survey(work.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"Ada 83, 95, 2005, 2012 or 2022", "--ada YEAR", "32,767 lines, 1,501 names, 132-character tokens",
                           "16-bit counters", "64-bit counts", "double precision", "depth guard of 600"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace lodestar
