#pragma once
// The progress line: while a survey runs with standard error on a terminal, one line there,
// rewritten in place, says how many files are done of how many, the failures so far, the
// time taken and the last file done. It is redrawn by a timer of its own, at most ten times
// a second, so it goes on counting the time while a worker is busy on one slow file, and it
// is fitted to the terminal's width, the path shortened first.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

namespace lodestar::survey {

/// The progress line on one terminal stream.
class Progress {
 public:
  /// A progress line on TERMINAL, COLUMNS wide (asked at each redraw), its clock started.
  Progress(std::ostream& terminal, std::function<int()> columns);
  /// A progress line on TERMINAL, taken to be 80 columns wide.
  explicit Progress(std::ostream& terminal) : Progress(terminal, [] { return 80; }) {}
  /// Stops the timer (see finish).
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  /// Sets the number of files the walk holds, once it is known (any thread).
  void set_total(long long total) { total_ = total; }
  /// Records DONE files and FAILURES, LAST_PATH the last file done; the line shows them at
  /// its next redraw (at once for the first, or when FORCE).
  void update(long long done, long long failures, std::string_view last_path, bool force = false);
  /// The same for a path written out (not taken for FORCE).
  void update(long long done, long long failures, const char* last_path) {
    update(done, failures, std::string_view(last_path));
  }
  /// The same without a path; FORCE shows the line at once, on the calling thread.
  void update(long long done, long long failures, bool force = false) { update(done, failures, {}, force); }
  /// Stops the timer and erases the line.
  void finish();

  /// The counts of the line for DONE files and FAILURES and SECONDS ("120 of 2000 files, 3
  /// failures, 1.2 s").
  static std::string text(long long done, long long total, long long failures, double seconds);
  /// The whole line, "lodestar_survey: COUNTS; PATH", in at most COLUMNS - 1 characters (so
  /// the terminal never wraps it): the path is shortened from its start first, then the line
  /// is cut. PATH is made valid UTF-8 without control characters.
  static std::string fitted(std::string_view counts, std::string_view path, int columns);

 private:
  void tick();
  void draw();

  std::ostream& terminal_;
  std::function<int()> columns_;
  std::chrono::steady_clock::time_point start_;
  std::atomic<long long> total_{-1};

  std::mutex draw_mutex_;  // held while the line is written
  std::mutex mutex_;       // guards what follows
  std::condition_variable wake_;
  long long done_ = -1;  // nothing to show before the first update
  long long failures_ = 0;
  std::string last_path_;
  bool drawn_ = false;
  bool stopping_ = false;
  std::thread timer_;
};

}  // namespace lodestar::survey
