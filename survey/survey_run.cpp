#include "survey/survey_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <semaphore>
#include <thread>

#include "analyzer/engine/analysis.h"

namespace lodestar::survey {

namespace {

/// One file to analyse: its place in the walk and what the walk found.
struct Job {
  std::size_t index;
  WalkItem item;
};

/// The workers and the window of finished rows of one survey.
class Pipeline {
 public:
  Pipeline(const SurveyOptions& options, Writer& writer, Progress* progress)
      : options_(options), writer_(writer), progress_(progress),
        window_(window_size(options.jobs)), free_slots_(static_cast<std::ptrdiff_t>(window_.size())) {}

  SurveyResult run() {
    writer_.begin(options_);
    std::vector<std::thread> workers;
    for (int k = 0; k < std::max(options_.jobs, 1); ++k) workers.emplace_back([this] { work(); });

    Walk walk(options_.paths, options_.extensions);
    std::size_t index = 0;
    while (std::optional<WalkItem> item = walk.next()) {
      free_slots_.acquire();  // the row INDEX - window size has been written
      {
        const std::lock_guard lock(jobs_mutex_);
        jobs_.push_back(Job{index++, std::move(*item)});
      }
      job_ready_.notify_one();
    }
    {
      const std::lock_guard lock(jobs_mutex_);
      walk_over_ = true;
    }
    job_ready_.notify_all();
    for (std::thread& worker : workers) worker.join();

    writer_.end(totals_);
    return SurveyResult{totals_, walk.empty_directories()};
  }

 private:
  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(jobs_mutex_);
        job_ready_.wait(lock, [this] { return !jobs_.empty() || walk_over_; });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      deliver(finished_row(job));
    }
  }

  FileRecord finished_row(const Job& job) const {
    try {
      FileRecord record = analyse_item(job.index, job.item, options_.gates);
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
    bool wrote = false;
    for (;;) {
      std::optional<FileRecord>& slot = window_[written_ % window_.size()];
      if (!slot || slot->index != written_) break;
      writer_.file(*slot);
      totals_.add(*slot);
      slot.reset();
      ++written_;
      free_slots_.release();
      wrote = true;
    }
    if (wrote && progress_ != nullptr) progress_->update(totals_.files, totals_.failures);
  }

  const SurveyOptions& options_;
  Writer& writer_;
  Progress* progress_;

  std::mutex jobs_mutex_;
  std::condition_variable job_ready_;
  std::deque<Job> jobs_;
  bool walk_over_ = false;

  std::mutex window_mutex_;
  std::vector<std::optional<FileRecord>> window_;
  std::size_t written_ = 0;
  SurveyTotals totals_;
  std::counting_semaphore<> free_slots_;
};

}  // namespace

FileRecord analyse_item(std::size_t index, const WalkItem& item, const Gates& gates) {
  if (item.kind != ItemKind::FILE) return failure_record(index, item.path);
  return make_record(index, item.path, analyse_file(item.path), gates);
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
