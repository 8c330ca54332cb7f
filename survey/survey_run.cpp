#include "survey/survey_run.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <new>
#include <thread>

#include "analyzer/engine/analysis.h"
#include "survey/source_file.h"

namespace lodestar::survey {

namespace {

/// RECORD's text by WRITER. A row waits for the rows before it to be written: since the text
/// is all WRITER needs, the name inventories and the units, most of a row, go now, on the
/// worker that made them, and the row waits with its text and what the totals count.
void render(FileRecord& record, const Writer& writer) {
  record.rendered = writer.render(record);
  keep_text_and_totals(record);
}

/// The row of ITEM, the INDEX-th of the walk, rendered by WRITER: a failure row when memory
/// runs out outside the analysis (which reports it itself).
FileRecord finished_row(std::size_t index, const WalkItem& item, const SurveyOptions& options, const Writer& writer,
                        std::string& buffer) {
  try {
    FileRecord record = analyse_item(index, item, options, buffer);
    render(record, writer);
    return record;
  } catch (const std::bad_alloc&) {
    FileRecord record = failure_record(index, item.path, FailureKind::STORAGE_ERROR);
    record.units_asked = options.units;
    render(record, writer);
    return record;
  }
}

/// The workers of one survey, started as they are wanted and joined when it goes, so that
/// none outlives the queue and the merge it works on.
class Workers {
 public:
  Workers(BatchQueue& queue, OrderedMerge& merge, const SurveyOptions& options, const Writer& writer)
      : queue_(queue), merge_(merge), options_(options), writer_(writer) {}
  ~Workers() {
    queue_.close();
    join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  /// Starts workers until there are COUNT.
  void grow_to(int count) {
    if (static_cast<int>(threads_.size()) >= count) return;
    while (static_cast<int>(threads_.size()) < count) {
      const int id = static_cast<int>(threads_.size());
      threads_.emplace_back([this, id] { work(id); });
    }
    queue_.set_workers(count);
  }

  /// Waits for every worker to finish (once the queue is closed).
  void join() {
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

 private:
  /// Worker ID: batch after batch analysed, rendered and handed to the merge.
  void work(int id) {
    std::string buffer;
    while (std::optional<Batch> batch = queue_.take()) {
      batch->owner = id;
      batch->rows.reserve(batch->items.size());
      for (std::size_t k = 0; k < batch->items.size(); ++k) {
        merge_.written_batches(id);  // freed before the next row is made, which takes their memory
        batch->rows.push_back(finished_row(batch->first + k, batch->items[k], options_, writer_, buffer));
      }
      batch->items.clear();  // the rows have their own paths
      // The batches given back were written: they are freed here, where they were made.
      merge_.deliver(std::move(*batch));
    }
  }

  BatchQueue& queue_;
  OrderedMerge& merge_;
  const SurveyOptions& options_;
  const Writer& writer_;
  std::vector<std::thread> threads_;
};

}  // namespace

FileRecord analyse_item(std::size_t index, const WalkItem& item, const SurveyOptions& options, std::string& buffer) {
  if (item.kind != ItemKind::FILE) {
    FileRecord record = failure_record(index, item.path);
    record.units_asked = options.units;
    return record;
  }
  return make_record(index, item.path,
                     analyse_source(item.path, buffer, AnalysisOptions{options.revision, options.units}),
                     options.gates, options.units);
}

int default_jobs(std::size_t files, int cores) {
  const std::size_t wanted = std::max<std::size_t>(1, files / kFilesPerWorker);
  const int most = std::clamp(cores, 1, kMostChosenJobs);
  return wanted >= static_cast<std::size_t>(most) ? most : static_cast<int>(wanted);
}

int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::size_t window_size(int jobs) { return static_cast<std::size_t>(std::clamp(256 * jobs, 512, 4096)); }

// --- BatchQueue ---------------------------------------------------------------------------

BatchQueue::BatchQueue(std::size_t capacity, int workers)
    : capacity_(std::max(capacity, 4 * kPublishFiles)), workers_(static_cast<std::size_t>(std::max(workers, 1))) {
  kept_.reserve(kPublishFiles);
}

void BatchQueue::push(WalkItem item) {
  kept_.push_back(std::move(item));
  ++pushed_;
  if (kept_.size() >= kPublishFiles || idle_workers_.load(std::memory_order_relaxed) > 0) publish();
}

void BatchQueue::publish() {
  if (kept_.empty()) return;
  std::unique_lock lock(mutex_);
  // A full window is left to drain to half before the walk goes on, so that the walk and
  // the writing worker do not wake each other for every batch.
  if (held_ + kept_.size() > capacity_) {
    walk_waiting_ = true;
    room_.wait(lock, [this] { return held_ <= capacity_ / 2; });
    walk_waiting_ = false;
  }
  const std::size_t count = kept_.size();
  for (WalkItem& item : kept_) queued_.push_back(std::move(item));
  kept_.clear();
  held_ += count;
  const int idle = idle_workers_.load(std::memory_order_relaxed);
  lock.unlock();
  for (std::size_t k = 0; k < std::min<std::size_t>(count, static_cast<std::size_t>(idle)); ++k) item_ready_.notify_one();
}

void BatchQueue::close() {
  publish();
  {
    const std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
  }
  item_ready_.notify_all();
}

std::optional<Batch> BatchQueue::take() {
  Batch batch;
  batch.items.reserve(kMostBatchFiles);
  std::unique_lock lock(mutex_);
  while (queued_.empty() && !closed_) {
    idle_workers_.fetch_add(1, std::memory_order_relaxed);
    item_ready_.wait(lock);
    idle_workers_.fetch_sub(1, std::memory_order_relaxed);
  }
  if (queued_.empty()) return std::nullopt;
  // A share of the queue for each worker, twice over: large batches while the walk is well
  // ahead, ever smaller ones as the queue runs out.
  const std::size_t count = std::clamp<std::size_t>(queued_.size() / (2 * workers_), 1, kMostBatchFiles);
  batch.first = next_index_;
  next_index_ += count;
  std::move(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(count), std::back_inserter(batch.items));
  queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(count));
  return batch;
}

void BatchQueue::release(std::size_t rows) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    held_ -= std::min(rows, held_);
    wake = walk_waiting_ && held_ <= capacity_ / 2;
  }
  if (wake) room_.notify_one();
}

void BatchQueue::set_workers(int workers) {
  const std::lock_guard lock(mutex_);
  workers_ = static_cast<std::size_t>(std::max(workers, 1));
}

// --- OrderedMerge -------------------------------------------------------------------------

OrderedMerge::OrderedMerge(Writer& writer, Written written) : writer_(writer), written_(std::move(written)) {}

std::uint64_t OrderedMerge::owner_bit(int owner) {
  return owner >= 0 && owner < 64 ? std::uint64_t{1} << owner : 0;
}

void OrderedMerge::take_spent(int owner, std::vector<Batch>& mine) {
  if (owner == kNoOwner || static_cast<std::size_t>(owner) >= spent_.size()) return;
  mine.swap(spent_[static_cast<std::size_t>(owner)]);
  spent_owners_.fetch_and(~owner_bit(owner), std::memory_order_relaxed);
}

std::vector<Batch> OrderedMerge::written_batches(int owner) {
  std::vector<Batch> mine;
  const std::uint64_t bit = owner_bit(owner);
  // Most of the time nothing is there: that is seen without taking the lock.
  if (bit != 0 && (spent_owners_.load(std::memory_order_relaxed) & bit) == 0) return mine;
  const std::lock_guard lock(mutex_);
  take_spent(owner, mine);
  return mine;
}

std::vector<Batch> OrderedMerge::deliver(Batch batch) {
  std::unique_lock lock(mutex_);
  const int owner = batch.owner;
  std::vector<Batch> mine;
  take_spent(owner, mine);
  const std::size_t first = batch.first;
  waiting_.emplace(first, std::move(batch));
  if (writing_) return mine;  // the writing thread takes it, if it is next, before it stops
  writing_ = true;
  for (auto next = waiting_.begin(); next != waiting_.end() && next->first == next_; next = waiting_.begin()) {
    Batch ready = std::move(next->second);
    waiting_.erase(next);
    next_ += ready.rows.size();
    lock.unlock();
    for (const FileRecord& row : ready.rows) {
      writer_.file(row);
      totals_.add(row);
    }
    if (written_) written_(ready, totals_);
    if (ready.owner == kNoOwner) {
      ready = Batch{};  // freed here, not while the merge is locked
      lock.lock();
    } else if (ready.owner == owner) {
      mine.push_back(std::move(ready));
      lock.lock();
    } else {
      lock.lock();
      const auto slot = static_cast<std::size_t>(ready.owner);
      if (slot >= spent_.size()) spent_.resize(slot + 1);
      spent_[slot].push_back(std::move(ready));
      spent_owners_.fetch_or(owner_bit(static_cast<int>(slot)), std::memory_order_relaxed);
    }
  }
  writing_ = false;
  return mine;
}

// --- run_survey ---------------------------------------------------------------------------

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

  const bool choose = options.jobs <= kChooseJobs;
  const int cores = choose ? usable_cores() : 1;
  const int most = choose ? default_jobs(std::numeric_limits<std::size_t>::max(), cores) : options.jobs;
  writer.begin(options);
  BatchQueue queue(window_size(most), choose ? 1 : most);
  OrderedMerge merge(writer, [&](const Batch& batch, const SurveyTotals& totals) {
    queue.release(batch.rows.size());
    if (progress != nullptr) progress->update(totals.files, totals.failures, batch.rows.back().path);
  });
  if (options.units) merge.keep_unit_totals();
  Walk walk(options.paths, options.extensions);
  {
    Workers workers(queue, merge, options, writer);
    if (!choose) workers.grow_to(most);
    while (std::optional<WalkItem> item = walk.next()) {
      queue.push(std::move(*item));
      if (choose) workers.grow_to(default_jobs(queue.pushed(), cores));
    }
    queue.close();
    workers.join();
  }
  writer.end(merge.totals());

  counting = false;
  if (counter.joinable()) counter.join();
  if (progress != nullptr) progress->finish();
  return SurveyResult{merge.totals(), walk.empty_directories()};
}

}  // namespace lodestar::survey
