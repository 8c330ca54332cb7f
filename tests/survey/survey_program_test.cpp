// lodestar_survey run as a program on a copy of the test tree: its rows in every format, read
// back; the options, the gates, the exit statuses, the output file and the progress line.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/sysmacros.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "survey/survey_options.h"
#include "tests/support/csv.h"
#include "tests/support/golden.h"
#include "tests/support/program_run.h"
#include "tests/support/without_root.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_csv;
using testing::read_file;
using testing::shell_quoted;
using testing::TempFolder;
using testing::write_file;

const std::string kSurvey = LODESTAR_SURVEY_BINARY;
const fs::path kTests = LODESTAR_SURVEY_TESTS;

/// What one run of the program gave.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

/// The rows the tree gives, in walk order, with each one's message. The hidden folder, the
/// text files and the link that loops back are not walked; the socket cannot be read.
const std::vector<std::pair<std::string, std::string>> kTreeRows = {
    {"tree/broken/unfinished_if.ada", "Incomplete If statement at line number 7"},
    {"tree/lib/Queue.ADB", "ok"},
    {"tree/lib/deep/inner/counter.ada", "ok"},
    {"tree/lib/queue.ads", "ok"},
    {"tree/limits/halstead_level_zero.ada", "Constraint error occured at line 6"},
    {"tree/limits/long_unit_name.ada", "Constraint error occured at line 6"},
    {"tree/limits/sixteen_levels.ada", "Constraint error occured at line 23"},
    {"tree/limits/socket.ada", "Use error occured at line 0"},
    {"tree/main.adb", "ok"},
    {"tree/odd/one, \"two\".ada", "ok"},
    {"tree/x.a", "ok"},
};

/// A copy of the test tree in a folder of its own, with what git does not keep: a link that
/// loops back up the tree and a socket with an Ada name.
class SurveyProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(kTests / "tree", work() / "tree", fs::copy_options::recursive);
    fs::create_directory_symlink("../..", work() / "tree/lib/deep/loop");
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = (work() / "tree/limits/socket.ada").string();
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }

  const fs::path& work() const { return folder_.path(); }

  /// Runs the program in the work folder with ARGUMENTS and INPUT on standard input.
  Outcome survey(const std::vector<std::string>& arguments, const std::string& input = "") const {
    return run_in(work(), arguments, input);
  }

  /// Runs the program in FOLDER (also after giving up root: it runs from its descriptor).
  /// The tree is Ada 83 and its goldens are Ada 83 mode's: a run that names no revision
  /// reads it as Ada 83 ("--ada 83" first).
  Outcome run_in(const fs::path& folder, std::vector<std::string> arguments, const std::string& input = "") const {
    if (std::find(arguments.begin(), arguments.end(), "--ada") == arguments.end())
      arguments.insert(arguments.begin(), {"--ada", "83"});
    const fs::path in = folder.string() + ".in", out = folder.string() + ".out", err = folder.string() + ".err";
    write_file(in, input);
    const int status = program_.run("lodestar_survey", arguments, folder, in, out, err);
    Outcome run{status, read_file(out), read_file(err)};
    for (const fs::path& p : {in, out, err}) fs::remove(p);
    return run;
  }

  /// The JSON document of a run that must have written one.
  static json document(const Outcome& run) {
    try {
      return json::parse(run.out);
    } catch (const json::parse_error& error) {
      ADD_FAILURE() << "not JSON: " << error.what() << "\n" << run.out;
      return json::object();
    }
  }

  /// The names in the work folder.
  std::set<std::string> names_in_work() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work())) names.insert(entry.path().filename());
    return names;
  }

  TempFolder folder_{"lodestar-survey-program"};
  testing::ProgramDescriptor program_{kSurvey};
};

// The JSON document: the header, one object per file in walk order with its outcome, and
// the totals; the failures say where they happened; nothing on standard error in a pipe.
TEST_F(SurveyProgram, TreeAsJson) {
  const Outcome run = survey({"--format", "json", "tree"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  const json doc = document(run);
  EXPECT_EQ(doc["program"], "lodestar_survey");
  EXPECT_EQ(doc["options"]["paths"], json::array({"tree"}));
  EXPECT_EQ(doc["options"]["extensions"], json::array({".ada", ".adb", ".ads", ".a"}));
  const json& files = doc["files"];
  ASSERT_EQ(files.size(), kTreeRows.size());
  for (std::size_t k = 0; k < kTreeRows.size(); ++k) {
    SCOPED_TRACE(kTreeRows[k].first);
    const json& f = files[k];
    EXPECT_EQ(f["path"], kTreeRows[k].first);
    EXPECT_EQ(f["message"], kTreeRows[k].second);
    const bool ok = kTreeRows[k].second == "ok";
    EXPECT_EQ(f["outcome"], ok ? "ok" : "failure");
    EXPECT_EQ(f["failure"].is_null(), ok);
    for (const char* section : {"comments", "nesting", "operators", "names", "halstead"})
      EXPECT_TRUE(!ok || f[section].is_object()) << section;
  }
  // Each failure as the interactive run meets it: in the parse, past a limit, in a report.
  const auto failure = [&](std::size_t k) { return files[k]["failure"]; };
  EXPECT_EQ(failure(0), json::parse(R"({"kind":"PARSER_ERROR","line":7,"construct":"If statement","report":null})"));
  EXPECT_EQ(failure(4)["report"], "halstead");
  EXPECT_TRUE(files[4]["names"].is_object());
  EXPECT_TRUE(files[4]["halstead"].is_null());
  EXPECT_EQ(failure(5)["report"], "unit_names");
  EXPECT_TRUE(files[5]["operators"].is_object());
  EXPECT_TRUE(files[5]["names"].is_null());
  EXPECT_EQ(failure(6), json::parse(R"({"kind":"CONSTRAINT_ERROR","line":23,"construct":null,"report":null})"));
  EXPECT_TRUE(files[6]["compilable"].is_null());
  EXPECT_EQ(failure(7)["kind"], "USE_ERROR");

  const json& main = files[8];
  EXPECT_EQ(main["nesting"]["max_level"], 4);
  EXPECT_EQ(main["nesting"]["constructs"], json::parse(R"({"if":2,"loop":0,"while":1,"for":1,"case":1})"));
  EXPECT_EQ(main["names"]["inventory"][0], json::parse(R"({"name":"Main","kind":"procedure","references":1})"));

  const json& totals = doc["totals"];
  EXPECT_EQ(totals["files"], 11);
  EXPECT_EQ(totals["analysed"], 6);
  EXPECT_EQ(totals["failures"], 5);
  EXPECT_EQ(totals["gate_breaks"], 0);
  long long lines = 0, comments = 0, operators = 0;
  for (const json& f : files)
    if (f["outcome"] == "ok") {
      lines += f["comments"]["lines"].get<long long>();
      comments += f["comments"]["comment_lines"].get<long long>();
      operators += f["operators"]["occurrences"].get<long long>();
    }
  EXPECT_EQ(totals["lines"], lines);
  EXPECT_EQ(totals["comment_lines"], comments);
  EXPECT_EQ(totals["operator_occurrences"], operators);
  EXPECT_NEAR(totals["comment_percent"].get<double>(), 100.0 * comments / lines, 0.05);
}

// The CSV, read back: the same files in the same order with the same figures as the JSON,
// odd paths intact.
TEST_F(SurveyProgram, TreeAsCsv) {
  const json files = document(survey({"--format", "json", "tree"}))["files"];
  const Outcome run = survey({"--format", "csv", "tree"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::vector<std::string>> records = read_csv(run.out);
  ASSERT_EQ(records.size(), files.size() + 1);
  const std::vector<std::string>& header = records[0];
  const auto column = [&](const std::string& name) {
    const auto it = std::find(header.begin(), header.end(), name);
    EXPECT_NE(it, header.end()) << name;
    return static_cast<std::size_t>(it - header.begin());
  };
  for (std::size_t k = 0; k < files.size(); ++k) {
    const std::vector<std::string>& r = records[k + 1];
    const json& f = files[k];
    SCOPED_TRACE(f["path"].get<std::string>());
    ASSERT_EQ(r.size(), header.size());
    EXPECT_EQ(r[column("path")], f["path"]);
    EXPECT_EQ(r[column("outcome")], f["outcome"]);
    EXPECT_EQ(r[column("message")], f["message"]);
    const auto figure = [&](const json& value) { return value.is_null() ? std::string() : value.dump(); };
    const json none;
    const json& comments = f["comments"].is_null() ? none : f["comments"];
    EXPECT_EQ(r[column("lines")], figure(comments.is_null() ? none : comments["lines"]));
    EXPECT_EQ(r[column("comment_percent")], figure(comments.is_null() ? none : comments["percent"]));
    const json& operators = f["operators"];
    EXPECT_EQ(r[column("operator_occurrences")], figure(operators.is_null() ? none : operators["occurrences"]));
    EXPECT_EQ(r[column("assign")], figure(operators.is_null() ? none : operators["counts"][":="]));
    EXPECT_EQ(r[column("while_construct")], figure(operators.is_null() ? none : operators["constructs"]["while"]));
    if (f["halstead"].is_null()) {
      EXPECT_EQ(r[column("effort")], "");
    } else {
      EXPECT_EQ(std::stof(r[column("effort")]), f["halstead"]["E"].get<float>());
      EXPECT_EQ(r[column("vocabulary")], f["halstead"]["n"].dump());
    }
  }
}

// The table, byte for byte, with and without the Halstead columns.
TEST_F(SurveyProgram, TreeAsTable) {
  const Outcome run = survey({"tree"});
  EXPECT_EQ(run.status, 1);
  testing::expect_golden(kTests / "expected" / "tree.table", run.out);
  testing::expect_golden(kTests / "expected" / "tree_no_halstead.table", survey({"--no-halstead", "tree"}).out);
}

TEST_F(SurveyProgram, TheSameBytesForEveryNumberOfJobs) {
  for (const char* format : {"table", "csv", "json"}) {
    const Outcome one = survey({"--format", format, "--jobs", "1", "tree", "tree/main.adb", "tree/lib"});
    for (const char* jobs : {"8", "3"}) EXPECT_EQ(survey({"--format", format, "--jobs", jobs, "tree", "tree/main.adb", "tree/lib"}).out, one.out) << format << " " << jobs;
  }
}

/// The paths of the files whose "gates" hold GATE, in a JSON document.
std::set<std::string> breaking(const json& doc, const std::string& gate) {
  std::set<std::string> paths;
  for (const json& f : doc["files"])
    for (const json& g : f["gates"])
      if (g["gate"] == gate) paths.insert(f["path"]);
  return paths;
}

// Each gate marks the files past its limit (never one at it) in every format, and makes the
// exit status 1; files whose figure was not printed break no gate.
TEST_F(SurveyProgram, Gates) {
  const json plain = document(survey({"--format", "json", "tree"}));
  struct Case {
    std::string option, limit, gate;
    std::function<bool(const json&)> breaks;  // from the file's figures
  };
  const std::vector<Case> cases = {
      {"--max-nesting", "2", "max_nesting", [](const json& f) { return !f["nesting"].is_null() && f["nesting"]["max_level"] > 2; }},
      {"--min-comment-percent", "15", "min_comment_percent",
       [](const json& f) { return !f["comments"].is_null() && f["comments"]["percent"] < 15; }},
      {"--max-volume", "60.2", "max_volume", [](const json& f) { return !f["halstead"].is_null() && f["halstead"]["V"] > 60.2; }},
      {"--max-effort", "180", "max_effort", [](const json& f) { return !f["halstead"].is_null() && f["halstead"]["E"] > 180; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::set<std::string> expected;
    for (const json& f : plain["files"])
      if (c.breaks(f)) expected.insert(f["path"]);
    ASSERT_FALSE(expected.empty());
    const json doc = document(survey({"--format", "json", c.option, c.limit, "tree"}));
    EXPECT_EQ(breaking(doc, c.gate), expected);
    EXPECT_EQ(doc["totals"]["gate_breaks"], expected.size());
    EXPECT_FALSE(doc["options"]["gates"][c.gate].is_null());
    // Marked in the table's outcome and in the CSV's gates column, with figure and limit.
    const std::string table = survey({c.option, c.limit, "tree"}).out;
    const std::string csv = survey({"--format", "csv", c.option, c.limit, "tree"}).out;
    for (const std::string& path : expected) {
      const std::size_t row = table.find(path + " ");
      ASSERT_NE(row, std::string::npos) << path;
      const std::string line = table.substr(row, table.find('\n', row) - row);
      EXPECT_NE(line.find("ok; " + c.gate + " "), std::string::npos) << line;
    }
    EXPECT_NE(csv.find("," + c.gate + " "), std::string::npos);
  }
  const json main = document(survey({"--format", "json", "--max-nesting", "3", "tree/main.adb"}));
  EXPECT_EQ(main["files"][0]["gates"], json::parse(R"([{"gate":"max_nesting","value":4,"limit":3}])"));
  // Only the gates decide on a tree without failures.
  EXPECT_EQ(survey({"--max-nesting", "1", "tree/lib"}).status, 0);
  EXPECT_EQ(survey({"--max-nesting", "0", "tree/lib"}).status, 1);
  EXPECT_EQ(survey({"--min-comment-percent", "5", "tree/lib"}).status, 0);
  EXPECT_EQ(survey({"--min-comment-percent", "5.5", "tree/lib"}).status, 1);
}

// 0 when every file printed its reports and passed the gates, 1 otherwise, 2 for a usage
// error with one line on standard error and nothing on standard output.
TEST_F(SurveyProgram, ExitStatuses) {
  EXPECT_EQ(survey({"tree/lib", "tree/x.a"}).status, 0);
  EXPECT_EQ(survey({"tree"}).status, 1);
  EXPECT_EQ(survey({"tree/broken/unfinished_if.ada"}).status, 1);
  // Named, so analysed: text without a compilation unit prints its reports, but is not
  // compilable, which fails the run.
  const Outcome readme = survey({"--format", "json", "tree/README.txt"});
  EXPECT_EQ(readme.status, 1);
  EXPECT_EQ(document(readme)["files"][0]["compilable"], false);
  EXPECT_EQ(document(readme)["files"][0]["outcome"], "not_compilable");
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--bogus", "tree"}, {"tree", "--jobs"}, {"--format", "xml", "tree"}, {"tree/nothere.ada"},
           {"tree", "nothere"}, {}, {"--files-from", "nothere.txt"}, {"--output", "tree", "tree/x.a"},
           {"--output", "missing/out.json", "tree/x.a"}}) {
    std::string joined;
    for (const std::string& a : arguments) joined += a + " ";
    const Outcome run = survey(arguments);
    EXPECT_EQ(run.status, 2) << joined;
    EXPECT_EQ(run.out, "") << joined;
    EXPECT_EQ(run.err.rfind("lodestar_survey: ", 0), 0u) << joined << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << joined << run.err;
  }
  const Outcome help = survey({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: lodestar_survey"), std::string::npos);
  EXPECT_EQ(survey({"--version"}).out, "lodestar_survey 0.9\n");
}

// Each refused command line is one line in the program's words, naming the option, what it
// takes and what it got; status 2 and nothing on standard output.
TEST_F(SurveyProgram, UsageMessagesSayWhatAnOptionTakes) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--max-nesting", "-1", "tree"}, "--max-nesting takes a whole number from 0 to 10000, not -1"},
      {{"--max-nesting", "99999999999", "tree"}, "--max-nesting takes a whole number from 0 to 10000, not 99999999999"},
      {{"--max-nesting=", "tree"}, "--max-nesting takes a whole number from 0 to 10000, not an empty value"},
      {{"-j", "0", "tree"}, "--jobs takes a whole number from 1 to 1024, not 0"},
      {{"tree", "--jobs"}, "--jobs takes a whole number from 1 to 1024, but none was given"},
      {{"--min-comment-percent", "ten", "tree"}, "--min-comment-percent takes a number of 0 or more, not ten"},
      {{"--max-volume", "-2", "tree"}, "--max-volume takes a number of 0 or more, not -2"},
      {{"--max-effort", "inf", "tree"}, "--max-effort takes a number of 0 or more, not inf"},
      {{"--format", "xml", "tree"}, "--format takes one of table, csv, json or html, not xml"},
      {{"--files-from", "-", "--files-from", "-"}, "--files-from may be given only once"},
      {{"--output", "", "tree"}, "--output takes a file name, not an empty value"},
      {{"-o", "a", "-o", "b", "tree"}, "--output may be given only once"},
      {{"--ext", ",", "tree"}, "--ext takes file-name endings separated by commas, none of them empty, not ,"},
      {{"--ext", "adb,", "tree"}, "--ext takes file-name endings separated by commas, none of them empty, not adb,"},
      {{"--quiet=no", "tree"}, "--quiet takes no value (see --help)"},
      {{"--bogus", "tree"}, "unknown option --bogus (see --help)"},
      {{"-z", "tree"}, "unknown option -z (see --help)"},
  };
  for (const auto& [arguments, message] : cases) {
    const Outcome run = survey(arguments);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.out, "") << message;
    EXPECT_EQ(run.err, "lodestar_survey: " + message + "\n");
  }
  // An --ext value is one argument: the directory after it is walked.
  const json ads = document(survey({"--format", "json", "--ext", "ads,ADB", "tree/lib"}));
  ASSERT_EQ(ads["files"].size(), 2u);
  EXPECT_EQ(ads["files"][0]["path"], "tree/lib/Queue.ADB");
  EXPECT_EQ(ads["options"]["paths"], json::array({"tree/lib"}));
  // The help's first line names every format.
  const std::string help = survey({"--help"}).out;
  const std::string first_line = help.substr(0, help.find('\n'));
  for (std::string_view format : {"table", "csv", "json", "html"}) EXPECT_NE(first_line.find(format), std::string::npos) << format;
}

// What cannot be read: a file inside a tree is a "Use error" row; a PATH is a usage error.
// (Outcome without root's rights, which read everything.)
TEST_F(SurveyProgram, WhatCannotBeRead) {
  fs::permissions(work(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory(work() / "out");
  fs::permissions(work() / "out", fs::perms::all);
  write_file(work() / "tree/limits/locked.ada", "procedure Locked is begin null; end Locked;\n");
  fs::permissions(work() / "tree/limits/locked.ada", fs::perms::none);
  const fs::path work_folder = work();
  EXPECT_TRUE(testing::without_root([&] {
    const Outcome tree = run_in(work_folder, {"--format", "csv", "tree/limits"});
    const Outcome path = run_in(work_folder, {"tree/limits/locked.ada"});
    write_file(work_folder / "out/tree.csv", tree.out);
    return tree.status == 1 && path.status == 2 && path.err == "lodestar_survey: cannot read tree/limits/locked.ada: Permission denied\n";
  }));
  const std::vector<std::vector<std::string>> records = read_csv(read_file(work() / "out/tree.csv"));
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[2][0], "tree/limits/locked.ada");
  EXPECT_EQ(records[2][2], "Use error occured at line 0");
}

// A directory without Ada files: an empty result, status 0 and a note (not with --quiet).
TEST_F(SurveyProgram, DirectoryWithoutAdaFiles) {
  const Outcome run = survey({"--format", "json", "tree/docs"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "lodestar_survey: note: no Ada file in tree/docs\n");
  EXPECT_TRUE(document(run)["files"].empty());
  EXPECT_EQ(document(run)["totals"]["files"], 0);
  EXPECT_EQ(survey({"--quiet", "tree/docs"}).err, "");
  // --ext sets the endings looked for.
  const json txt = document(survey({"--format", "json", "--ext", "TXT", "tree/docs", "tree"}));
  ASSERT_EQ(txt["files"].size(), 3u);
  EXPECT_EQ(txt["files"][0]["path"], "tree/docs/notes.txt");
  EXPECT_EQ(txt["files"][1]["path"], "tree/README.txt");
  EXPECT_EQ(txt["files"][2]["path"], "tree/docs/notes.txt");
}

// --files-from adds its paths after the PATH arguments, from a file or standard input.
TEST_F(SurveyProgram, FilesFrom) {
  write_file(work() / "list.txt", "tree/x.a\n\ntree/lib/deep\r\n");
  const json from_file = document(survey({"--format", "json", "--files-from", "list.txt", "tree/main.adb"}));
  EXPECT_EQ(from_file["options"]["paths"], json::array({"tree/main.adb", "tree/x.a", "tree/lib/deep"}));
  std::vector<std::string> paths;
  for (const json& f : from_file["files"]) paths.push_back(f["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"tree/main.adb", "tree/x.a", "tree/lib/deep/inner/counter.ada"}));
  const Outcome from_input = survey({"--format", "json", "--files-from", "-", "tree/main.adb"}, read_file(work() / "list.txt"));
  EXPECT_EQ(from_input.out, survey({"--format", "json", "--files-from", "list.txt", "tree/main.adb"}).out);
  EXPECT_EQ(survey({"--files-from", "-"}, "tree/gone.ada\n").status, 2);
}

// --output writes what standard output would get, through a temporary file that does not
// stay; a usage error leaves an existing file untouched.
TEST_F(SurveyProgram, OutputFile) {
  const Outcome to_stdout = survey({"--format", "csv", "tree"});
  const Outcome to_file = survey({"--format", "csv", "--output", "out.csv", "tree"});
  EXPECT_EQ(to_file.status, to_stdout.status);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(read_file(work() / "out.csv"), to_stdout.out);

  write_file(work() / "out.csv", "old report");
  const std::set<std::string> before = names_in_work();
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--output", "out.csv", "--bogus", "tree"},
           {"--output", "out.csv", "tree/nothere"},
           {"--output", "out.csv", "--jobs", "0", "tree"},
           {"--output", "out.csv"}}) {
    EXPECT_EQ(survey(arguments).status, 2);
    EXPECT_EQ(read_file(work() / "out.csv"), "old report");
    EXPECT_EQ(names_in_work(), before);
  }
}

// --output never destroys what its name points at: a link is followed and the file it leads
// to replaced (the link stays); a pipe, a device and a terminal are written to, not replaced;
// the nodes are made here, never the machine's own.
TEST_F(SurveyProgram, OutputFollowsLinksAndWritesNodesAsTheyAre) {
  const std::string report = survey({"--format", "csv", "tree/lib"}).out;
  ASSERT_FALSE(report.empty());
  fs::create_directory(work() / "sub");
  write_file(work() / "sub/real.csv", "old report");
  fs::create_symlink("sub/real.csv", work() / "link.csv");
  fs::create_symlink("sub/new.csv", work() / "dangling.csv");
  for (const char* name : {"link.csv", "dangling.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(survey({"--format", "csv", "-o", name, "tree/lib"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(work() / name));
  }
  EXPECT_EQ(read_file(work() / "sub/real.csv"), report);
  EXPECT_EQ(read_file(work() / "sub/new.csv"), report);
  EXPECT_EQ(names_in_work(), (std::set<std::string>{"dangling.csv", "link.csv", "sub", "tree"}));

  // A pipe, open here for reading before the run (the report fits in its buffer): it
  // holds the report afterwards, and is still a pipe.
  ASSERT_EQ(mkfifo((work() / "out.fifo").c_str(), 0600), 0);
  const int pipe_end = open((work() / "out.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(pipe_end, 0);
  EXPECT_EQ(survey({"--format", "csv", "-o", "out.fifo", "tree/lib"}).status, 0);
  std::string piped(report.size() + 1, '\0');
  const ssize_t got = read(pipe_end, piped.data(), piped.size());
  piped.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  close(pipe_end);
  EXPECT_EQ(piped, report);
  EXPECT_TRUE(fs::is_fifo(work() / "out.fifo"));

  // A terminal, through a link: the report arrives on the other side.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  fs::create_symlink(ptsname(master), work() / "terminal");
  EXPECT_EQ(survey({"--format", "csv", "-o", "terminal", "tree/x.a"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(work() / "terminal"));
  EXPECT_TRUE(fs::is_character_file(work() / "terminal"));
  pollfd ready{master, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 5000), 1);
  char seen[64] = {};
  EXPECT_GT(read(master, seen, sizeof seen - 1), 0);
  EXPECT_EQ(std::string(seen).rfind("path,", 0), 0u) << seen;
  close(master);

  // A private null device (only root may make one).
  if (mknod((work() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    EXPECT_EQ(survey({"-o", "null", "tree/lib"}).status, 0);
    EXPECT_TRUE(fs::is_character_file(work() / "null"));
  }
}

// --output may not name one of the inputs, by any name: a file named, one the walk finds, a
// link to one or another hard link of it; the run is refused and the file kept.
TEST_F(SurveyProgram, OutputOverAnInputIsRefused) {
  const std::string source = read_file(work() / "tree/x.a");
  fs::create_symlink("tree/main.adb", work() / "main_link");
  fs::create_hard_link(work() / "tree/lib/queue.ads", work() / "queue_copy.ads");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"-o", "tree/x.a", "tree/x.a"}, "--output: tree/x.a would overwrite tree/x.a, a file being surveyed"},
      {{"-o", "tree/x.a", "tree"}, "--output: tree/x.a would overwrite tree/x.a, a file being surveyed"},
      {{"-o", "main_link", "tree/lib", "tree"}, "--output: main_link would overwrite tree/main.adb, a file being surveyed"},
      {{"-o", "queue_copy.ads", "tree/lib"}, "--output: queue_copy.ads would overwrite tree/lib/queue.ads, a file being surveyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome run = survey(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "lodestar_survey: " + c.message + "\n");
  }
  EXPECT_EQ(read_file(work() / "tree/x.a"), source);
  EXPECT_TRUE(fs::is_symlink(work() / "main_link"));
  EXPECT_EQ(names_in_work(), (std::set<std::string>{"main_link", "queue_copy.ads", "tree"}));
  EXPECT_EQ(survey({"-o", "tree/lib/other.ads", "tree/lib"}).status, 0);  // a new name is no input
}

// A pipe named as a PATH is opened once: what its one writer writes is the file analysed,
// and the run ends when the writer closes it.
TEST_F(SurveyProgram, APipeNamedIsReadOnce) {
  const std::string source = read_file(work() / "tree/main.adb");
  ASSERT_EQ(mkfifo((work() / "piped.adb").c_str(), 0600), 0);
  std::atomic<bool> over{false};
  std::thread writer([&] {
    // A reader that goes early makes the write fail here, not end the test.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    write_file(work() / "piped.adb", source);
    // Should the run open the pipe again, it gets an empty one rather than waiting for ever.
    for (int k = 0; k < 500 && !over; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!over) write_file(work() / "piped.adb", "");
  });
  const Outcome piped = survey({"--format", "json", "piped.adb"});
  over = true;
  writer.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
  const json row = document(piped)["files"][0];
  const json plain = document(survey({"--format", "json", "tree/main.adb"}))["files"][0];
  EXPECT_EQ(row["outcome"], "ok");
  for (const char* section : {"comments", "nesting", "operators", "halstead"}) EXPECT_EQ(row[section], plain[section]) << section;
}

// A run interrupted while it writes leaves the file named as it was, and no temporary file:
// a pipe named as a PATH holds a worker until the signal comes.
TEST_F(SurveyProgram, InterruptedRunLeavesNoHalfReport) {
  ASSERT_EQ(mkfifo((work() / "pipe.ada").c_str(), 0600), 0);
  write_file(work() / "out.json", "old report");
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(work().c_str()) != 0) _exit(3);
    freopen("/dev/null", "w", stdout);
    execl(kSurvey.c_str(), kSurvey.c_str(), "--format", "json", "--output", "out.json", "tree", "pipe.ada", nullptr);
    _exit(3);
  }
  ASSERT_GT(child, 0);
  // Wait for the temporary file (and the rows before the pipe), then interrupt.
  bool temporary = false;
  for (int k = 0; k < 1000 && !temporary; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const std::string& name : names_in_work()) temporary = temporary || name.rfind(".out.json.", 0) == 0;
  }
  EXPECT_TRUE(temporary);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(read_file(work() / "out.json"), "old report");
  EXPECT_EQ(names_in_work(), (std::set<std::string>{"out.json", "pipe.ada", "tree"}));
}

// On a terminal standard error shows the progress line, rewritten in place and erased at the
// end; --quiet and a pipe show none (see the other tests: their standard error is empty).
TEST_F(SurveyProgram, ProgressOnATerminalOnly) {
  const auto on_terminal = [&](const std::string& options) {
    const std::string command = "cd " + shell_quoted(work().string()) + " && script -qec " +
                                shell_quoted(shell_quoted(kSurvey) + " " + options + " tree >/dev/null") +
                                " /dev/null >" + shell_quoted(work().string() + ".terminal");
    EXPECT_EQ(std::system(command.c_str()) >> 8, 1);
    const std::string seen = read_file(work().string() + ".terminal");
    fs::remove(work().string() + ".terminal");
    return seen;
  };
  const std::string progress = on_terminal("");
  EXPECT_TRUE(std::regex_search(progress, std::regex("\rlodestar_survey: [0-9]+( of 11)? files?, [0-9]+ failures?, "
                                                      "[0-9]+\\.[0-9] s(; [^\r\x1b]+)?\x1b\\[K")))
      << progress;
  EXPECT_NE(progress.find("\r\x1b[K"), std::string::npos) << progress;
  EXPECT_EQ(on_terminal("--quiet"), "");
}

// The progress line fits a narrow terminal (the path shortened from its start, never a
// wrapped line), and is redrawn on its timer while a worker waits on one slow file: the
// pipe named last gets its writer only after a while.
TEST_F(SurveyProgram, ProgressFitsTheTerminalAndGoesOnWhileAFileIsSlow) {
  ASSERT_EQ(mkfifo((work() / "slow.ada").c_str(), 0600), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    write_file(work() / "slow.ada", "procedure Slow is begin null; end Slow;\n");
  });
  const std::string command = "cd " + shell_quoted(work().string()) + " && script -qec " +
                              shell_quoted("stty cols 58; " + shell_quoted(kSurvey) + " tree slow.ada >/dev/null") +
                              " /dev/null >" + shell_quoted(work().string() + ".terminal");
  EXPECT_EQ(std::system(command.c_str()) >> 8, 1);
  writer.join();
  const std::string seen = read_file(work().string() + ".terminal");
  fs::remove(work().string() + ".terminal");
  std::set<std::string> waiting;  // the lines drawn while only the pipe was left
  bool shortened = false;
  std::size_t start = 0;
  for (std::size_t end; (end = seen.find("\x1b[K", start)) != std::string::npos; start = end + 3) {
    std::string line = seen.substr(start, end - start);
    line = line.substr(line.rfind('\r') + 1);
    if (line.empty()) continue;
    EXPECT_LE(line.size(), 57u) << line;
    shortened = shortened || line.find("; ...") != std::string::npos;
    if (line.find("11 of 12 files") != std::string::npos) waiting.insert(line);
  }
  EXPECT_TRUE(shortened) << seen;
  EXPECT_GE(waiting.size(), 3u) << seen;
}

// A tree whose paths pass PATH_MAX is walked and read all the same: each folder is opened
// relative to the one above it.
TEST_F(SurveyProgram, ATreeDeeperThanPathMaxIsWalked) {
  const std::string name(200, 'd');
  std::string path = "deep";
  ASSERT_EQ(mkdir((work() / "deep").c_str(), 0755), 0);
  int folder = open((work() / "deep").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  for (int level = 0; level < 25; ++level) {
    ASSERT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
    const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(folder);
    ASSERT_GE(inner, 0);
    folder = inner;
    path += "/" + name;
  }
  const std::string source = read_file(work() / "tree/main.adb");
  const int file = openat(folder, "main.adb", O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, source.data(), source.size()), static_cast<ssize_t>(source.size()));
  close(file);
  close(folder);
  path += "/main.adb";
  ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));

  const Outcome run = survey({"--format", "json", "deep"});
  const json plain = document(survey({"--format", "json", "tree/main.adb"}))["files"][0];
  EXPECT_EQ(run.status, 0) << run.err;
  const json files = document(run)["files"];
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0]["path"], path);
  EXPECT_EQ(files[0]["outcome"], "ok");
  EXPECT_EQ(files[0]["halstead"], plain["halstead"]);
  // The temporary folder's own removal stops at PATH_MAX; rm goes by descriptors.
  EXPECT_EQ(std::system(("rm -rf " + shell_quoted((work() / "deep").string())).c_str()), 0);
}

}  // namespace
}  // namespace lodestar
