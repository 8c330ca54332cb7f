#include "survey/signal_cleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace lodestar::survey {

SignalCleanup::SignalCleanup(std::string path) : path_(std::move(path)) {
  sigemptyset(&signals_);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
  pthread_sigmask(SIG_BLOCK, &signals_, &previous_mask_);
  watcher_ = std::thread([this] { watch(); });
}

SignalCleanup::~SignalCleanup() {
  stop_ = true;
  watcher_.join();
  pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
}

// Waits a tenth of a second at a time, so that the destructor's stop is seen; a signal that
// arrives removes the file, then is raised again with its usual action.
void SignalCleanup::watch() {
  const timespec tenth{0, 100'000'000};
  while (!stop_) {
    const int signal = sigtimedwait(&signals_, nullptr, &tenth);
    if (signal < 0) continue;
    unlink(path_.c_str());
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigaction(signal, &usual, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the usual action ends the program
  }
}

}  // namespace lodestar::survey
