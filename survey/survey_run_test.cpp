#include "survey/survey_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar::survey {
namespace {

namespace fs = std::filesystem;
using lodestar::testing::TempFolder;
using lodestar::testing::write_file;

/// A tree of COUNT small sources in nested folders, some failing, some of many lines, so that
/// workers finish out of order.
void make_tree(const fs::path& root, int count) {
  for (int k = 0; k < count; ++k) {
    const fs::path folder = root / ("d" + std::to_string(k % 7)) / ("e" + std::to_string(k % 3));
    fs::create_directories(folder);
    std::string body;
    for (int line = 0; line < (k % 11 == 0 ? 400 : k % 5); ++line) body += "  X := X + " + std::to_string(line) + ";\n";
    if (k % 4 == 1) body += "  if X > 1 then\n    X := 0;\n  end if;\n";
    if (k % 9 == 2) body += "  if X then\n";  // a syntax failure
    write_file(folder / ("f" + std::to_string(k) + ".ada"), "-- file " + std::to_string(k) + "\nprocedure P is\nbegin\n" +
                                                              body + "  null;\nend P;\n");
  }
}

std::string survey_text(const fs::path& root, Format format, int jobs) {
  SurveyOptions options;
  options.paths = {root.string()};
  options.format = format;
  options.jobs = jobs;
  options.gates.max_nesting = 0;
  std::ostringstream out;
  const std::unique_ptr<Writer> writer = make_writer(format, out);
  run_survey(options, *writer, nullptr);
  return out.str();
}

// More files than the window holds, in every format: the same bytes for every number of
// workers and every run, the rows in walk order.
TEST(SurveyRun, TheSameOutputForEveryNumberOfWorkers) {
  TempFolder folder("lodestar-survey-run-test");
  const int files = static_cast<int>(window_size(8)) + 150;
  make_tree(folder.path(), files);
  for (Format format : {Format::TABLE, Format::CSV, Format::JSON}) {
    SCOPED_TRACE(std::string(format_name(format)));
    const std::string one = survey_text(folder.path(), format, 1);
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), files + (format == Format::TABLE ? 4 : format == Format::CSV ? 1 : 8));
    for (int jobs : {2, 8, 8})
      if (survey_text(folder.path(), format, jobs) != one) ADD_FAILURE() << "--jobs " << jobs << " differs from --jobs 1";
  }
  Walk walk({folder.path().string()}, {".ada"});
  std::string walked;
  while (std::optional<WalkItem> item = walk.next()) walked += item->path + "\n";
  std::string rows;
  std::istringstream table(survey_text(folder.path(), Format::TABLE, 8));
  std::string line;
  std::getline(table, line);
  std::getline(table, line);
  for (int k = 0; k < files && std::getline(table, line); ++k) rows += line.substr(0, line.find(' ')) + "\n";
  EXPECT_EQ(rows, walked);
}

/// A writer that records how many rows were rendered and not yet written, at most; the first
/// row is slow to render, so the other workers run ahead until the window stops them.
class WindowProbe : public Writer {
 public:
  void begin(const SurveyOptions&) override {}
  std::string render(const FileRecord& record) const override {
    if (record.index == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long long ahead = ++rendered_ - written_;
    long long seen = most_ahead_;
    while (ahead > seen && !most_ahead_.compare_exchange_weak(seen, ahead)) {
    }
    return {};
  }
  void file(const FileRecord&) override { ++written_; }
  void end(const SurveyTotals&) override {}

  mutable std::atomic<long long> rendered_{0};
  std::atomic<long long> written_{0};
  mutable std::atomic<long long> most_ahead_{0};
};

// Rows wait for the ones before them in a window of bounded size, not all in memory.
TEST(SurveyRun, HoldsABoundedWindowOfRows) {
  TempFolder folder("lodestar-survey-run-test");
  const int jobs = 4;
  const std::size_t window = window_size(jobs);
  make_tree(folder.path(), static_cast<int>(window) * 3);
  SurveyOptions options;
  options.paths = {folder.path().string()};
  options.jobs = jobs;
  WindowProbe probe;
  const SurveyResult result = run_survey(options, probe, nullptr);
  EXPECT_EQ(result.totals.files, static_cast<long long>(window) * 3);
  EXPECT_EQ(probe.written_, result.totals.files);
  EXPECT_LE(probe.most_ahead_, static_cast<long long>(window));
  EXPECT_GT(probe.most_ahead_, static_cast<long long>(window) / 2);  // the others did run ahead
}

// A walk longer than the queue it runs ahead into: it waits for the workers, and every file
// still comes, in walk order.
TEST(SurveyRun, AWalkLongerThanItsQueue) {
  TempFolder folder("lodestar-survey-run-test");
  const int files = static_cast<int>(kWalkQueueCapacity) + 700;
  for (int k = 0; k < files; ++k) {
    const fs::path sub = folder.path() / ("d" + std::to_string(k / 1000));
    if (k % 1000 == 0) fs::create_directory(sub);
    write_file(sub / ("f" + std::to_string(k) + ".ada"), k % 97 == 0 ? "procedure P is begin end P;\n" : "procedure P is begin null; end P;\n");
  }
  const std::string csv = survey_text(folder.path(), Format::CSV, 3);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), files + 1);
  EXPECT_EQ(csv, survey_text(folder.path(), Format::CSV, 1));
}

TEST(SurveyRun, WindowGrowsWithTheWorkersWithinBounds) {
  EXPECT_EQ(window_size(1), 64u);
  EXPECT_EQ(window_size(8), 256u);
  EXPECT_EQ(window_size(1024), 512u);
}

// What the walk could not read becomes a failure row without being opened.
TEST(SurveyRun, ItemsThatCannotBeReadAreUseErrors) {
  std::string buffer;
  const FileRecord pipe = analyse_item(4, WalkItem{"t/pipe.ada", ItemKind::NOT_A_FILE}, {}, buffer);
  EXPECT_EQ(pipe.index, 4u);
  EXPECT_EQ(pipe.message, "Use error occured at line 0");
  const FileRecord gone = analyse_item(5, WalkItem{"/nowhere/gone.ada", ItemKind::FILE}, {}, buffer);
  EXPECT_EQ(gone.message, "File name error occured at line 0");
}

TEST(SurveyRun, ProgressLineSaysDoneOfTotal) {
  EXPECT_EQ(Progress::text(120, 2000, 3, 1.25), "120 of 2000 files, 3 failures, 1.2 s");
  EXPECT_EQ(Progress::text(1, -1, 1, 0.0), "1 file, 1 failure, 0.0 s");
  EXPECT_EQ(Progress::text(7, -1, 0, 0.25), "7 files, 0 failures, 0.2 s");
  std::ostringstream terminal;
  Progress progress(terminal);
  progress.set_total(9);
  progress.update(4, 0, true);
  progress.finish();
  EXPECT_EQ(terminal.str().rfind("\rlodestar_survey: 4 of 9 files, 0 failures, ", 0), 0u);
  EXPECT_EQ(terminal.str().substr(terminal.str().size() - 4), "\r\x1b[K");
}

}  // namespace
}  // namespace lodestar::survey
