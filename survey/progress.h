#pragma once
// The progress line: while a survey runs with standard error on a terminal, one line there,
// rewritten in place, says how many files are done of how many, the failures so far and the
// time taken.

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>

namespace lodestar::survey {

/// The progress line on one terminal stream.
class Progress {
 public:
  /// A progress line on TERMINAL, its clock started.
  explicit Progress(std::ostream& terminal);
  /// Sets the number of files the walk holds, once it is known (any thread).
  void set_total(long long total) { total_ = total; }
  /// Shows DONE files and FAILURES, at most ten times a second unless FORCE.
  void update(long long done, long long failures, bool force = false);
  /// Erases the line.
  void finish();
  /// The line's text for DONE files, FAILURES and SECONDS ("120 of 2000 files, 3 failures, 1.2 s").
  static std::string text(long long done, long long total, long long failures, double seconds);

 private:
  std::ostream& terminal_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point shown_;
  std::atomic<long long> total_{-1};
  bool showing_ = false;
};

}  // namespace lodestar::survey
