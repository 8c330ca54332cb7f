// Golden transcripts of whole runs. Each folder under cases/ is one run:
//   args             the program's arguments, one per line (absent: none)
//   keys             the keyboard input (absent: none)
//   files/           the working directory before the run
//   expected/screen  the bytes written to standard output
//   expected/status  the exit status
//   expected/files/  every file the run creates or changes, with its bytes; any other
//                    change to the working directory fails the case
//   binary           present: the case also runs through the built program
// With LODESTAR_UPDATE_GOLDEN=1 the expected files are rewritten from the actual run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/driver/analysis_run.h"
#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using testing::expect_golden;
using testing::read_file;

const fs::path kCases = LODESTAR_TRANSCRIPT_CASES;

/// The cases, or only those marked to run through the built program.
std::vector<std::string> case_names(bool binary_only) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kCases))
    if (entry.is_directory() && (!binary_only || fs::exists(entry.path() / "binary")))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> arguments_of(const fs::path& dir) {
  std::vector<std::string> arguments;
  std::istringstream in(read_file(dir / "args"));
  for (std::string line; std::getline(in, line);) arguments.push_back(line);
  return arguments;
}

/// Every regular file (and link) under ROOT with its bytes, by relative path.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) files[fs::relative(entry.path(), root).string()] = read_file(entry.path());
  return files;
}

/// A fresh working folder holding a copy of the case's files/.
struct WorkDirectory : testing::TempFolder {
  explicit WorkDirectory(const fs::path& files) : TempFolder("lodestar-transcript") {
    if (fs::exists(files)) fs::copy(files, path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
};

/// Compares a run with the case's expected screen, status and working directory.
void check_run(const fs::path& dir, const fs::path& work, const std::string& screen, int status) {
  const fs::path expected = dir / "expected";
  const bool updating = std::getenv("LODESTAR_UPDATE_GOLDEN") != nullptr;
  if (updating) fs::create_directories(expected);
  expect_golden(expected / "screen", screen);
  expect_golden(expected / "status", std::to_string(status) + "\n");

  const auto before = snapshot(dir / "files");
  const auto after = snapshot(work);
  const auto wanted = snapshot(expected / "files");
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    const bool changed = old == before.end() || old->second != bytes;
    if (!changed && wanted.count(name) == 0) continue;
    if (updating) fs::create_directories((expected / "files" / name).parent_path());
    expect_golden(expected / "files" / name, bytes);
  }
  for (const auto& [name, bytes] : wanted)
    if (after.count(name) == 0) ADD_FAILURE() << "the run did not leave " << name;
  for (const auto& [name, bytes] : before)
    if (after.count(name) == 0) ADD_FAILURE() << "the run removed " << name;
}

class Transcript : public ::testing::TestWithParam<std::string> {};
class ProgramTranscript : public ::testing::TestWithParam<std::string> {};

TEST_P(Transcript, InProcess) {
  const fs::path dir = kCases / GetParam();
  WorkDirectory work(dir / "files");
  std::string screen;
  const int status = testing::run_analyzer_in_process(work.path(), arguments_of(dir), read_file(dir / "keys"), screen);
  check_run(dir, work.path(), screen, status);
}

TEST_P(ProgramTranscript, ThroughTheProgram) {
  const fs::path dir = kCases / GetParam();
  WorkDirectory work(dir / "files");
  std::string screen;
  const int status = testing::run_analyzer_binary(LODESTAR_GAUGE_BINARY, work.path(), arguments_of(dir), read_file(dir / "keys"), screen);
  check_run(dir, work.path(), screen, status);
}

std::string param_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Cases, Transcript, ::testing::ValuesIn(case_names(false)), param_name);
INSTANTIATE_TEST_SUITE_P(Cases, ProgramTranscript, ::testing::ValuesIn(case_names(true)), param_name);

}  // namespace
}  // namespace lodestar
