#include "survey/survey_run.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "analyzer/engine/analysis.h"
#include "survey/source_file.h"

namespace lodestar::survey {

namespace {

/// The workers and the window of finished rows of one survey. Each worker takes the walk's
/// next item itself, so no thread hands out work; a worker waits only when the item it
/// would take lies past the window, until the rows before it are written.
class Pipeline {
 public:
  Pipeline(const SurveyOptions& options, Writer& writer, Progress* progress)
      : options_(options), writer_(writer), progress_(progress), walk_(options.paths, options.extensions),
        window_(window_size(options.jobs)) {}

  SurveyResult run() {
    writer_.begin(options_);
    std::vector<std::thread> workers;
    for (int k = 1; k < std::max(options_.jobs, 1); ++k) workers.emplace_back([this] { work(); });
    work();
    for (std::thread& worker : workers) worker.join();
    writer_.end(totals_);
    return SurveyResult{totals_, walk_.empty_directories()};
  }

 private:
  void work() {
    std::string buffer;
    while (std::optional<Job> job = next_job()) deliver(finished_row(*job, buffer));
  }

  /// One item of the walk and its place in it.
  struct Job {
    std::size_t index;
    WalkItem item;
  };

  std::optional<Job> next_job() {
    const std::lock_guard lock(walk_mutex_);
    if (walk_over_) return std::nullopt;
    // The row of this item goes into the slot of the row a window earlier: wait until that
    // one is written.
    for (std::size_t written = written_.load(); next_index_ >= written + window_.size(); written = written_.load())
      written_.wait(written);
    std::optional<WalkItem> item = walk_.next();
    if (!item) {
      walk_over_ = true;
      return std::nullopt;
    }
    return Job{next_index_++, std::move(*item)};
  }

  FileRecord finished_row(const Job& job, std::string& buffer) const {
    try {
      FileRecord record = analyse_item(job.index, job.item, options_.gates, buffer);
      record.rendered = writer_.render(record);
      return record;
    } catch (const std::bad_alloc&) {
      // Memory ran out outside the analysis (which reports it itself): the row says so.
      FileRecord record = failure_record(job.index, job.item.path, FailureKind::STORAGE_ERROR);
      record.rendered = writer_.render(record);
      return record;
    }
  }

  // Puts RECORD in its slot, then writes every row that is next in walk order.
  void deliver(FileRecord record) {
    const std::lock_guard lock(window_mutex_);
    window_[record.index % window_.size()] = std::move(record);
    std::size_t written = written_.load();
    for (;;) {
      std::optional<FileRecord>& slot = window_[written % window_.size()];
      if (!slot || slot->index != written) break;
      writer_.file(*slot);
      totals_.add(*slot);
      slot.reset();
      ++written;
    }
    if (written == written_.load()) return;
    written_.store(written);
    written_.notify_all();
    if (progress_ != nullptr) progress_->update(totals_.files, totals_.failures);
  }

  const SurveyOptions& options_;
  Writer& writer_;
  Progress* progress_;

  std::mutex walk_mutex_;
  Walk walk_;
  std::size_t next_index_ = 0;
  bool walk_over_ = false;

  std::mutex window_mutex_;
  std::vector<std::optional<FileRecord>> window_;
  std::atomic<std::size_t> written_{0};  // rows written; changed under window_mutex_
  SurveyTotals totals_;
};

}  // namespace

FileRecord analyse_item(std::size_t index, const WalkItem& item, const Gates& gates, std::string& buffer) {
  if (item.kind != ItemKind::FILE) return failure_record(index, item.path);
  return make_record(index, item.path, analyse_source(item.path, buffer), gates);
}

std::size_t window_size(int jobs) { return static_cast<std::size_t>(std::clamp(32 * jobs, 64, 512)); }

SurveyResult run_survey(const SurveyOptions& options, Writer& writer, Progress* progress) {
  // The total for the progress line comes from a walk that only counts; it stops early if
  // the survey ends first.
  std::atomic<bool> counting{true};
  std::thread counter;
  if (progress != nullptr) {
    counter = std::thread([&] {
      Walk walk(options.paths, options.extensions);
      long long total = 0;
      while (counting && walk.next()) ++total;
      if (counting) progress->set_total(total);
    });
  }
  Pipeline pipeline(options, writer, progress);
  SurveyResult result = pipeline.run();
  counting = false;
  if (counter.joinable()) counter.join();
  if (progress != nullptr) progress->finish();
  return result;
}

}  // namespace lodestar::survey
