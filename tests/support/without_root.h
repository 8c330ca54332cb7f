#pragma once
// Test helper: permissions hold for everyone but root, and the test suite may run as root.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace lodestar::testing {

/// Runs BODY without root's rights and returns what it returns: in a child process as the
/// user nobody when the test runs as root, directly otherwise. Whatever BODY reads must be
/// open to others.
inline bool without_root(const std::function<bool()>& body) {
  if (geteuid() != 0) return body();
  const pid_t child = fork();
  if (child == 0) {
    constexpr int kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lodestar::testing
