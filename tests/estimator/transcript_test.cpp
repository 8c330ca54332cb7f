// Whole dialogues of bursario run in-process: each cases/NAME.in holds the typed answers,
// NAME.out the exact screen, NAME.err the exact standard-error text (empty when there is
// no such file) and NAME.status the exit status (0 when there is no such file).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "estimator/estimator_run.h"
#include "tests/support/golden.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = LODESTAR_ESTIMATOR_CASES;

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCases))
    if (entry.path().extension() == ".in") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string optional_file(const fs::path& path, const std::string& absent) {
  return fs::exists(path) ? testing::read_file(path) : absent;
}

class Transcript : public ::testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesGoldenFiles) {
  const fs::path base = kCases / GetParam();
  std::istringstream input(testing::read_file(base.string() + ".in"));
  std::ostringstream output, errors;
  const int status = run_bursario(input, output, errors);
  testing::expect_golden(base.string() + ".out", output.str());
  testing::expect_same_bytes(optional_file(base.string() + ".err", ""), errors.str());
  EXPECT_EQ(std::to_string(status) + "\n", optional_file(base.string() + ".status", "0\n"));
}

INSTANTIATE_TEST_SUITE_P(Bursario, Transcript, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The final table of the reference case is the screen kept beside the report.
TEST(Transcript, ReferenceEndsWithTheReportScreen) {
  const std::string screen =
      testing::read_file(fs::path(LODESTAR_SOURCE_ROOT) / "estimator/model/testdata/reference_report.out");
  ASSERT_FALSE(screen.empty());
  EXPECT_TRUE(testing::read_file(kCases / "reference.out").ends_with(screen));
}

// Answers one to a line or all on one line make the same dialogue.
TEST(Transcript, LayoutOfTheAnswersDoesNotMatter) {
  EXPECT_EQ(testing::read_file(kCases / "reference.out"), testing::read_file(kCases / "answers_on_one_line.out"));
}

}  // namespace
}  // namespace lodestar
