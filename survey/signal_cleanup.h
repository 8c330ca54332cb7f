#pragma once
// While a report is being written to a temporary file, an interrupt (SIGINT, SIGTERM,
// SIGHUP) removes that file before the program ends as the signal would end it. The signals
// are blocked in every thread and taken by one watching thread, so no handler and no
// global is needed; the thread sleeps until a signal comes or it is told to stop, so the
// program ends as soon as its work is done.

#include <signal.h>

#include <string>
#include <thread>

namespace lodestar::survey {

/// Removes one file when the program is interrupted; made before any other thread starts.
class SignalCleanup {
 public:
  /// Watches for the signals until destroyed; PATH is removed if one arrives.
  explicit SignalCleanup(std::string path);
  /// Stops watching and unblocks the signals (one that came meanwhile then acts as usual).
  ~SignalCleanup();
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

 private:
  void watch();

  std::string path_;
  sigset_t signals_;
  sigset_t previous_mask_;
  int signal_fd_ = -1;  // the blocked signals, read as they come
  int stop_fd_ = -1;    // written once to tell the watcher to stop
  std::thread watcher_;
};

}  // namespace lodestar::survey
