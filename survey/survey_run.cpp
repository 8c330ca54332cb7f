#include "survey/survey_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "analyzer/engine/analysis.h"
#include "survey/source_file.h"

namespace lodestar::survey {

namespace {

/// The walk, the workers and the window of finished rows of one survey. The calling thread
/// walks ahead into a queue of bounded length; each worker takes the next item from it and,
/// if the item lies past the window, waits until the rows before it are written.
class Pipeline {
 public:
  Pipeline(const SurveyOptions& options, Writer& writer, Progress* progress)
      : options_(options), writer_(writer), progress_(progress), window_(window_size(options.jobs)) {}

  SurveyResult run() {
    writer_.begin(options_);
    std::vector<std::thread> workers;
    for (int k = 0; k < std::max(options_.jobs, 1); ++k) workers.emplace_back([this] { work(); });
    Walk walk(options_.paths, options_.extensions);
    walk_into_queue(walk);
    for (std::thread& worker : workers) worker.join();
    writer_.end(totals_);
    return SurveyResult{totals_, walk.empty_directories()};
  }

 private:
  /// One item of the walk and its place in it.
  struct Job {
    std::size_t index = 0;
    WalkItem item;
  };

  void walk_into_queue(Walk& walk) {
    std::size_t index = 0;
    while (std::optional<WalkItem> item = walk.next()) {
      std::unique_lock lock(queue_mutex_);
      // A full queue is left to drain to half before the walk goes on, so that the walk
      // and the workers do not wake each other for every item.
      if (queue_.size() >= kWalkQueueCapacity)
        queue_space_.wait(lock, [this] { return queue_.size() <= kWalkQueueCapacity / 2; });
      queue_.push_back(Job{index++, std::move(*item)});
      if (idle_workers_ > 0) job_ready_.notify_one();
    }
    const std::lock_guard lock(queue_mutex_);
    walk_over_ = true;
    job_ready_.notify_all();
  }

  std::optional<Job> next_job() {
    std::unique_lock lock(queue_mutex_);
    while (queue_.empty() && !walk_over_) {
      ++idle_workers_;
      job_ready_.wait(lock);
      --idle_workers_;
    }
    if (queue_.empty()) return std::nullopt;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    if (queue_.size() == kWalkQueueCapacity / 2) queue_space_.notify_one();
    return job;
  }

  void work() {
    std::string buffer;
    std::vector<FileRecord> written;
    while (std::optional<Job> job = next_job()) {
      // The row goes into the slot of the row a window earlier: that one must be written.
      for (std::size_t done = written_.load(); job->index >= done + window_.size(); done = written_.load())
        written_.wait(done);
      deliver(finished_row(*job, buffer), written);
      written.clear();  // freed here, not while the window is locked
    }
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

  // Puts RECORD in its slot, then writes every row that is next in walk order, handing the
  // rows written to DONE.
  void deliver(FileRecord record, std::vector<FileRecord>& done) {
    const std::lock_guard lock(window_mutex_);
    window_[record.index % window_.size()] = std::move(record);
    std::size_t written = written_.load();
    for (;;) {
      std::optional<FileRecord>& slot = window_[written % window_.size()];
      if (!slot || slot->index != written) break;
      writer_.file(*slot);
      totals_.add(*slot);
      done.push_back(std::move(*slot));
      slot.reset();
      ++written;
    }
    if (written == written_.load()) return;
    written_.store(written);
    written_.notify_all();
    if (progress_ != nullptr) progress_->update(totals_.files, totals_.failures, done.back().path);
  }

  const SurveyOptions& options_;
  Writer& writer_;
  Progress* progress_;

  std::mutex queue_mutex_;
  std::condition_variable job_ready_;    // an item was queued, or the walk is over
  std::condition_variable queue_space_;  // the queue has room again
  std::deque<Job> queue_;
  int idle_workers_ = 0;
  bool walk_over_ = false;

  std::mutex window_mutex_;
  std::vector<std::optional<FileRecord>> window_;
  std::atomic<std::size_t> written_{0};  // rows written; changed under window_mutex_
  SurveyTotals totals_;
};

}  // namespace

FileRecord analyse_item(std::size_t index, const WalkItem& item, const Gates& gates, std::string& buffer) {
  if (item.kind != ItemKind::FILE) return failure_record(index, item.path);
  // The survey reads every file as Ada 83, the one revision the engine reads.
  return make_record(index, item.path, analyse_source(item.path, buffer, AnalysisOptions{AdaRevision::ADA_83, false}), gates);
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
