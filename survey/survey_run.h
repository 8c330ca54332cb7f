#pragma once
// One survey: the walk on the calling thread hands the files out in batches of consecutive
// files, each worker analyses and renders a whole batch into rows of its own, and the
// batches are written in walk order by whichever worker finishes the next one, while the
// others go on working. A worker waits only when there is no file to take; the walk waits
// only when a bounded window of files is held, so memory does not grow with the tree.
// What a worker allocated it also frees: a written batch goes back to the worker that
// analysed it, so that no worker frees into another's memory pool (and waits for its lock).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "survey/file_record.h"
#include "survey/progress.h"
#include "survey/survey_options.h"
#include "survey/walk.h"
#include "survey/writer.h"

namespace lodestar::survey {

/// What a survey found besides its rows.
struct SurveyResult {
  SurveyTotals totals;                         ///< what the rows add up to
  std::vector<std::string> empty_directories;  ///< directory PATHs that held no file to take
};

/// The row of ITEM, the INDEX-th of the walk: its file analysed as OPTIONS.revision, with
/// OPTIONS.gates checked and, with OPTIONS.units, each of its units measured too; BUFFER is
/// the worker's scratch space for reading files.
FileRecord analyse_item(std::size_t index, const WalkItem& item, const SurveyOptions& options, std::string& buffer);

/// The SurveyOptions::jobs that leaves the number of workers to the survey (default_jobs).
inline constexpr int kChooseJobs = 0;

/// Files a worker must have before one more is worth starting: starting a thread costs
/// about as much as analysing a small file.
inline constexpr std::size_t kFilesPerWorker = 8;

/// Most workers the survey starts by itself: past this many, the walk and the writing of
/// the rows in order are the bottleneck, and more workers only cost.
inline constexpr int kMostChosenJobs = 12;

/// The workers for a survey that has found FILES files so far, on CORES cores: one per
/// kFilesPerWorker files, at least one, at most one per core and at most kMostChosenJobs.
int default_jobs(std::size_t files, int cores);

/// The cores this process may run on (its CPU affinity), at least 1.
int usable_cores();

/// Files held at most for JOBS workers, from the walk to the writing of their rows: enough
/// that a slow file does not stall the others.
std::size_t window_size(int jobs);

/// Most files in one batch.
inline constexpr std::size_t kMostBatchFiles = 32;

/// Items the walk keeps back before it publishes them, unless a worker is waiting.
inline constexpr std::size_t kPublishFiles = 8;

/// The Batch::owner of a batch that the thread writing it frees.
inline constexpr int kNoOwner = -1;

/// Consecutive files of the walk handed to one worker, and once analysed their rows.
struct Batch {
  std::size_t first = 0;          ///< walk index of items[0]
  std::vector<WalkItem> items;    ///< the files, in walk order
  std::vector<FileRecord> rows;   ///< rows[k] is the row of items[k], filled by the worker
  int owner = kNoOwner;           ///< the worker that analysed it, which frees it once written
};

/// The items of the walk on their way to the workers. The walk adds them one at a time but
/// publishes them a few at once, or at once when a worker is waiting; a worker takes a
/// batch of them, the larger the more are queued (a share of the queue for each worker,
/// at most kMostBatchFiles), so batches shrink as the queue runs out and the workers finish
/// together. The walk waits while CAPACITY items are held, queued or not yet written.
class BatchQueue {
 public:
  /// A queue holding at most CAPACITY items, for WORKERS workers.
  BatchQueue(std::size_t capacity, int workers);

  /// Adds ITEM, the next of the walk (the walk's thread only).
  void push(WalkItem item);
  /// Publishes what push kept back and ends the walk: take returns nothing once all is taken.
  void close();
  /// The next batch, waiting for one while the walk goes on; nothing once the walk is over
  /// and every item taken.
  std::optional<Batch> take();
  /// ROWS rows written: their room in the window is free again.
  void release(std::size_t rows);
  /// Sets the number of workers batches are sized for.
  void set_workers(int workers);

  /// Workers waiting in take now.
  int waiting_workers() const { return idle_workers_.load(); }
  /// Items the walk has added so far (the walk's thread only).
  std::size_t pushed() const { return pushed_; }

 private:
  void publish();

  const std::size_t capacity_;
  // The walk's own: items kept back until there are a few of them.
  std::vector<WalkItem> kept_;
  std::size_t pushed_ = 0;

  std::mutex mutex_;
  std::condition_variable item_ready_;   // items were published, or the walk is over
  std::condition_variable room_;         // the window has room again
  std::deque<WalkItem> queued_;
  std::size_t next_index_ = 0;   // walk index of queued_.front()
  std::size_t held_ = 0;         // published and not yet written
  std::size_t workers_ = 1;
  std::atomic<int> idle_workers_{0};  // workers waiting in take; read by the walk unlocked
  bool walk_waiting_ = false;    // the walk waits for room
  bool closed_ = false;
};

/// The ordered merge: analysed batches, handed over in any order from any thread, are
/// written in walk order. The worker whose batch is next writes it and every later batch
/// already there; a worker whose batch is not next, or that comes while another writes,
/// leaves it and goes back to work. Rows are written one thread at a time. A written batch
/// with an owner is kept for that worker, who gets it back before it makes its next row, or at its
/// next delivery, and frees it.
class OrderedMerge {
 public:
  /// Called after each batch is written, with the batch and the totals so far, from the
  /// thread that wrote it.
  using Written = std::function<void(const Batch& batch, const SurveyTotals& totals)>;

  /// A merge writing through WRITER, the first batch starting at walk index 0.
  OrderedMerge(Writer& writer, Written written);

  /// Hands over BATCH with every row filled; writes what is next in walk order. Gives back the
  /// batches of BATCH's owner written since it last got its own back, for it to free (none
  /// without an owner: those are freed by the thread that writes them).
  std::vector<Batch> deliver(Batch batch);
  /// The batches of OWNER written since it last got its own back, for it to free before it
  /// makes more rows, so that its rows take the same memory again.
  std::vector<Batch> written_batches(int owner);

  /// What the written rows add up to (once every batch is written).
  const SurveyTotals& totals() const { return totals_; }

  /// Keeps the units' totals too, before the first batch (--units), so that a survey of no
  /// file has them as well.
  void keep_unit_totals() { totals_.units.emplace(); }

 private:
  Writer& writer_;
  Written written_;
  std::mutex mutex_;
  std::map<std::size_t, Batch> waiting_;  // batches past the next, by first index
  std::vector<std::vector<Batch>> spent_;  // written batches, by owner, until it takes them back
  std::atomic<std::uint64_t> spent_owners_{0};  // bit K: spent_[K] may hold some (owners 0 to 63)

  /// The bit of OWNER in spent_owners_ (none past 63: those always look under the lock).
  static std::uint64_t owner_bit(int owner);
  /// Moves OWNER's written batches into MINE (the lock held).
  void take_spent(int owner, std::vector<Batch>& mine);
  std::size_t next_ = 0;                  // walk index of the next row to write
  bool writing_ = false;                  // a thread writes rows now
  SurveyTotals totals_;                   // changed by the writing thread only
};

/// Walks OPTIONS.paths, analyses every file on OPTIONS.jobs workers (kChooseJobs: as many as
/// default_jobs gives for the files found so far) and writes the rows through WRITER (begin,
/// then each row in walk order, then end). PROGRESS, if not null, is kept up to date from the
/// workers and told the total by a counting walk of its own.
SurveyResult run_survey(const SurveyOptions& options, Writer& writer, Progress* progress);

}  // namespace lodestar::survey
