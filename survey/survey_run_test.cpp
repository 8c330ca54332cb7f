#include "survey/survey_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "survey/formats.h"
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

std::string survey_text(const fs::path& root, Format format, int jobs, AdaRevision revision = AdaRevision::ADA_2022) {
  SurveyOptions options;
  options.revision = revision;
  options.paths = {root.string()};
  options.format = format;
  options.jobs = jobs;
  options.gates.max_nesting = 0;
  std::ostringstream out;
  const std::unique_ptr<Writer> writer = make_writer(format, out);
  run_survey(options, *writer, nullptr);
  return out.str();
}

// More files than the window holds, in every format and in both recognisers' modes: the same
// bytes for every number of workers and every run, the rows in walk order.
TEST(SurveyRun, TheSameOutputForEveryNumberOfWorkers) {
  TempFolder folder("lodestar-survey-run-test");
  const int files = static_cast<int>(window_size(8)) + 150;
  make_tree(folder.path(), files);
  for (AdaRevision revision : {AdaRevision::ADA_83, AdaRevision::ADA_2022}) {
    for (Format format : {Format::TABLE, Format::CSV, Format::JSON}) {
      SCOPED_TRACE(std::string(format_entry(format).name) + (revision == AdaRevision::ADA_83 ? " 83" : " 2022"));
      const std::string one = survey_text(folder.path(), format, 1, revision);
      EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), files + (format == Format::TABLE ? 4 : format == Format::CSV ? 1 : 9));
      for (int jobs : {2, 3, 8, 8, 15, kChooseJobs})
        if (survey_text(folder.path(), format, jobs, revision) != one) ADD_FAILURE() << "--jobs " << jobs << " differs from --jobs 1";
    }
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
/// row is held back until the other workers have rendered more than RUN_AHEAD rows (or 30 s
/// have passed, however slow the host), so they run ahead until the window stops them.
class WindowProbe : public Writer {
 public:
  explicit WindowProbe(long long run_ahead) : run_ahead_(run_ahead) {}
  void begin(const SurveyOptions&) override {}
  std::string render(const FileRecord& record) const override {
    if (record.index == 0)
      for (int wait = 0; wait < 3000 && rendered_.load() <= run_ahead_; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
  const long long run_ahead_;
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
  WindowProbe probe(static_cast<long long>(window) / 2);
  const SurveyResult result = run_survey(options, probe, nullptr);
  EXPECT_EQ(result.totals.files, static_cast<long long>(window) * 3);
  EXPECT_EQ(probe.written_, result.totals.files);
  EXPECT_LE(probe.most_ahead_, static_cast<long long>(window));
  EXPECT_GT(probe.most_ahead_, static_cast<long long>(window) / 2);  // the others did run ahead
}

// A walk longer than the window it runs ahead in: it waits for the rows to be written, and
// every file still comes, in walk order.
TEST(SurveyRun, AWalkLongerThanItsWindow) {
  TempFolder folder("lodestar-survey-run-test");
  const int files = static_cast<int>(window_size(3)) * 4 + 7;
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
  EXPECT_EQ(window_size(1), 512u);
  EXPECT_EQ(window_size(8), 2048u);
  EXPECT_EQ(window_size(1024), 4096u);
}

// One worker per few files found, never more than the cores, never past the cap.
TEST(SurveyRun, DefaultJobsScaleWithTheFilesUpToTheCoresAndTheCap) {
  struct Case {
    std::size_t files;
    int cores;
    int jobs;
  };
  const std::size_t few = kFilesPerWorker;
  for (const Case& c : {Case{0, 15, 1}, Case{1, 15, 1}, Case{few - 1, 15, 1}, Case{2 * few, 15, 2}, Case{5 * few + 1, 15, 5},
                        Case{2000, 15, kMostChosenJobs}, Case{2000, 64, kMostChosenJobs}, Case{2000, 2, 2},
                        Case{2000, 1, 1}, Case{2000, 0, 1}, Case{3 * few, 2, 2}})
    EXPECT_EQ(default_jobs(c.files, c.cores), c.jobs) << c.files << " files, " << c.cores << " cores";
  EXPECT_GE(usable_cores(), 1);
}

// --- the batch hand-out ---

/// Items named after their walk index.
WalkItem item(std::size_t index) { return WalkItem{"f" + std::to_string(index), ItemKind::FILE}; }

// Every item comes out once, in runs of consecutive items; batches are a share of the queue
// for each worker, so they shrink as it runs out, down to single files.
TEST(BatchQueue, HandsOutConsecutiveRunsThatShrinkAsTheQueueEmpties) {
  BatchQueue queue(4096, 4);
  for (std::size_t k = 0; k < 1000; ++k) queue.push(item(k));
  queue.close();
  std::vector<std::size_t> sizes;
  std::size_t next = 0;
  while (std::optional<Batch> batch = queue.take()) {
    ASSERT_EQ(batch->first, next);
    ASSERT_FALSE(batch->items.empty());
    for (std::size_t k = 0; k < batch->items.size(); ++k) ASSERT_EQ(batch->items[k].path, item(next + k).path);
    next += batch->items.size();
    sizes.push_back(batch->items.size());
  }
  EXPECT_EQ(next, 1000u);
  EXPECT_EQ(sizes.front(), kMostBatchFiles);
  EXPECT_EQ(sizes.back(), 1u);
  EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
  EXPECT_FALSE(queue.take());  // and stays over
}

// A worker waiting for items gets the first one the walk adds, without the walk keeping it
// back for company; after close it gets nothing.
TEST(BatchQueue, AWaitingWorkerIsHandedTheNextItemAtOnce) {
  BatchQueue queue(256, 2);
  std::promise<std::optional<Batch>> taken;
  std::future<std::optional<Batch>> batch = taken.get_future();
  std::thread worker([&] { taken.set_value(queue.take()); });
  while (queue.waiting_workers() == 0) std::this_thread::yield();
  queue.push(item(0));
  ASSERT_EQ(batch.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const std::optional<Batch> got = batch.get();
  worker.join();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->first, 0u);
  EXPECT_EQ(got->items.size(), 1u);
  std::thread late([&] { EXPECT_FALSE(queue.take()); });
  queue.close();
  late.join();
}

// The walk never holds more than the window: it waits until rows are written.
TEST(BatchQueue, TheWalkWaitsWhileTheWindowIsFull) {
  const std::size_t capacity = 64, items = 1000;
  BatchQueue queue(capacity, 2);
  std::atomic<std::size_t> released{0};  // counted before the queue is told, so never ahead of it
  std::size_t most_ahead = 0;
  std::thread walk([&] {
    for (std::size_t k = 0; k < items; ++k) {
      queue.push(item(k));
      most_ahead = std::max(most_ahead, queue.pushed() - released.load());
    }
    queue.close();
  });
  while (std::optional<Batch> batch = queue.take()) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));  // the walk runs ahead as far as it may
    released += batch->items.size();
    queue.release(batch->items.size());
  }
  walk.join();
  EXPECT_EQ(released, items);
  EXPECT_LE(most_ahead, capacity + kPublishFiles);  // what it publishes, and what it keeps back
  EXPECT_GT(most_ahead, capacity / 2);
}

// --- the ordered merge ---

/// A writer that keeps the paths of the rows written, and whose writing of one row waits.
class RecordingWriter : public Writer {
 public:
  void begin(const SurveyOptions&) override {}
  std::string render(const FileRecord& record) const override { return record.path; }
  void file(const FileRecord& record) override {
    if (record.index == hold_at) {
      reached.set_value();
      held.get_future().wait();
    }
    rows.push_back(record.rendered);
    threads.push_back(std::this_thread::get_id());
  }
  void end(const SurveyTotals&) override {}

  std::size_t hold_at = static_cast<std::size_t>(-1);  ///< the row whose writing waits for `held`
  std::promise<void> reached;                          ///< set when that row's writing begins
  std::promise<void> held;
  std::vector<std::string> rows;
  std::vector<std::thread::id> threads;
};

/// The analysed batch of COUNT rows from FIRST; the row at FAILING (if in it) a failure row.
Batch analysed(std::size_t first, std::size_t count, std::size_t failing = static_cast<std::size_t>(-1)) {
  Batch batch;
  batch.first = first;
  for (std::size_t k = first; k < first + count; ++k) {
    FileRecord row = k == failing ? failure_record(k, "f" + std::to_string(k)) : FileRecord{};
    row.index = k;
    row.path = "f" + std::to_string(k);
    row.rendered = row.path;
    batch.rows.push_back(std::move(row));
  }
  return batch;
}

std::vector<std::string> paths(std::size_t count) {
  std::vector<std::string> all;
  for (std::size_t k = 0; k < count; ++k) all.push_back("f" + std::to_string(k));
  return all;
}

// Batches handed over out of order are written in walk order, a failure row in its place
// and counted; each batch is reported written once it is.
TEST(OrderedMerge, WritesOutOfOrderBatchesInWalkOrder) {
  RecordingWriter writer;
  std::vector<std::size_t> written;
  OrderedMerge merge(writer, [&](const Batch& batch, const SurveyTotals&) { written.push_back(batch.rows.size()); });
  merge.deliver(analysed(5, 2));
  merge.deliver(analysed(2, 3, 3));
  EXPECT_TRUE(writer.rows.empty());  // row 0 is not there yet
  merge.deliver(analysed(0, 2));
  EXPECT_EQ(writer.rows, paths(7));
  merge.deliver(analysed(7, 1));
  EXPECT_EQ(writer.rows, paths(8));
  EXPECT_EQ(written, (std::vector<std::size_t>{2, 3, 2, 1}));
  EXPECT_EQ(merge.totals().files, 8);
  EXPECT_EQ(merge.totals().failures, 1);
}

// A worker whose batch comes while another worker writes does not wait: it leaves its batch,
// and the writing worker writes it too before it stops.
TEST(OrderedMerge, AWorkerDoesNotWaitWhileAnotherWrites) {
  RecordingWriter writer;
  writer.hold_at = 1;
  OrderedMerge merge(writer, nullptr);
  std::thread first([&] { merge.deliver(analysed(0, 3)); });
  writer.reached.get_future().wait();  // the first worker is writing, held at row 1
  std::thread second([&] { merge.deliver(analysed(3, 2)); });
  second.join();  // returns although the rows before its batch are still being written
  writer.held.set_value();
  first.join();
  EXPECT_EQ(writer.rows, paths(5));
  EXPECT_EQ(writer.threads.back(), writer.threads.front());  // all written by the first worker
}

// Many workers handing over batches in any order: every row once, in walk order.
TEST(OrderedMerge, ManyWorkersInAnyOrder) {
  RecordingWriter writer;
  OrderedMerge merge(writer, nullptr);
  const std::size_t batches = 400, size = 3;
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 6; ++w)
    workers.emplace_back([&] {
      // Each takes batches in turn but hands over every other one late.
      std::optional<Batch> late;
      for (std::size_t b = next++; b < batches; b = next++) {
        Batch batch = analysed((batches - 1 - b) * size, size, b % 50 == 7 ? (batches - 1 - b) * size + 1 : static_cast<std::size_t>(-1));
        if (b % 2 == 0 && !late) {
          late = std::move(batch);
          continue;
        }
        merge.deliver(std::move(batch));
        if (late) merge.deliver(std::move(*late));
        late.reset();
      }
      if (late) merge.deliver(std::move(*late));
    });
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(writer.rows, paths(batches * size));
  EXPECT_EQ(merge.totals().failures, 8);
}

// A written batch goes back to the worker that analysed it, at that worker's next delivery
// and to no other, whoever wrote it; one without an owner comes back to no one.
TEST(OrderedMerge, GivesWrittenBatchesBackToTheirOwners) {
  RecordingWriter writer;
  OrderedMerge merge(writer, nullptr);
  const auto owned = [](std::size_t first, std::size_t count, int owner) {
    Batch batch = analysed(first, count);
    batch.owner = owner;
    return batch;
  };
  EXPECT_TRUE(merge.deliver(owned(2, 2, 1)).empty());  // not next: it waits
  std::vector<Batch> back = merge.deliver(owned(0, 2, 0));  // writes rows 0 to 3
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].first, 0u);
  back = merge.deliver(owned(4, 1, 1));  // worker 1 gets the batch worker 0 wrote for it, and its own
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].first, 2u);
  EXPECT_EQ(back[0].rows.size(), 2u);
  EXPECT_EQ(back[1].first, 4u);
  EXPECT_TRUE(merge.deliver(analysed(5, 1)).empty());
  EXPECT_TRUE(merge.deliver(owned(7, 1, 0)).empty());
  back = merge.deliver(owned(6, 1, 1));
  ASSERT_EQ(back.size(), 1u);  // its own; worker 0's batch waits for worker 0
  EXPECT_EQ(back[0].first, 6u);
  EXPECT_EQ(writer.rows, paths(8));
}

/// A writer whose rendering waits until WANTED threads render at once (or 20 s have passed,
/// however slow the host), and that counts the threads that rendered.
class ConcurrencyProbe : public Writer {
 public:
  explicit ConcurrencyProbe(int wanted) : wanted_(wanted) {}
  void begin(const SurveyOptions&) override {}
  std::string render(const FileRecord&) const override {
    std::unique_lock lock(mutex_);
    threads_.insert(std::this_thread::get_id());
    most_ = std::max(most_, ++inside_);
    together_.notify_all();
    together_.wait_for(lock, std::chrono::seconds(20), [&] { return most_ >= wanted_; });
    --inside_;
    return {};
  }
  void file(const FileRecord&) override {}
  void end(const SurveyTotals&) override {}

  int most() const { return most_; }
  std::size_t threads() const { return threads_.size(); }

 private:
  const int wanted_;
  mutable std::mutex mutex_;
  mutable std::condition_variable together_;
  mutable std::set<std::thread::id> threads_;
  mutable int inside_ = 0;
  mutable int most_ = 0;
};

// --jobs N has N workers at work at once, and no more.
TEST(SurveyRun, RunsAsManyWorkersAsAsked) {
  TempFolder folder("lodestar-survey-run-test");
  make_tree(folder.path(), 200);
  for (int jobs : {1, 2, 3, 8, 13}) {
    SurveyOptions options;
    options.paths = {folder.path().string()};
    options.jobs = jobs;
    ConcurrencyProbe probe(jobs);
    EXPECT_EQ(run_survey(options, probe, nullptr).totals.files, 200);
    EXPECT_EQ(probe.most(), jobs);
    EXPECT_EQ(probe.threads(), static_cast<std::size_t>(jobs));
  }
}

// What the walk could not read becomes a failure row without being opened.
TEST(SurveyRun, ItemsThatCannotBeReadAreUseErrors) {
  std::string buffer;
  const FileRecord pipe = analyse_item(4, WalkItem{"t/pipe.ada", ItemKind::NOT_A_FILE}, SurveyOptions{}, buffer);
  EXPECT_EQ(pipe.index, 4u);
  EXPECT_EQ(pipe.message, "Use error occured at line 0");
  const FileRecord gone = analyse_item(5, WalkItem{"/nowhere/gone.ada", ItemKind::FILE}, SurveyOptions{}, buffer);
  EXPECT_EQ(gone.message, "File name error occured at line 0");
  EXPECT_FALSE(gone.units_asked);
  // With --units such a row still says that its units were asked for, and has none.
  SurveyOptions units;
  units.units = true;
  for (const ItemKind kind : {ItemKind::NOT_A_FILE, ItemKind::FILE}) {
    const FileRecord row = analyse_item(6, WalkItem{"/nowhere/gone.ada", kind}, units, buffer);
    EXPECT_TRUE(row.units_asked);
    EXPECT_FALSE(row.units);
  }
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
