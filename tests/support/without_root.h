#pragma once
// Test helpers: permissions hold for everyone but root, and the test suite may run as root.
// A check of what a user without rights gets runs in a child that has given up root; a
// program it runs is opened beforehand and run from its descriptor, so that the check does
// not depend on where the project was built (a clone under a folder only root may enter).

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace lodestar::testing {

/// The exit status of a child that could not give up root.
inline constexpr int kCannotGiveUpRoot = 125;

/// Runs BODY in a child process, as the user nobody when the test runs as root (as the
/// test's own user otherwise), and returns the child's exit status: what BODY returned,
/// kCannotGiveUpRoot, or -1 when the child did not exit. Whatever BODY reads must be open
/// to others.
inline int exit_status_without_root(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    constexpr int kNobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kCannotGiveUpRoot);
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs BODY without root's rights and returns what it returns: in a child process as the
/// user nobody when the test runs as root, directly otherwise.
inline bool without_root(const std::function<bool()>& body) {
  if (geteuid() != 0) return body();
  return exit_status_without_root([&] { return body() ? 0 : 1; }) == 0;
}

/// A built program opened for running (while the test may still reach its folder), then run
/// from its descriptor by whichever user the process is by then.
class ProgramDescriptor {
 public:
  /// Opens the program at PATH; std::system_error when it cannot be opened.
  explicit ProgramDescriptor(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
  }
  ~ProgramDescriptor() { close(fd_); }
  ProgramDescriptor(const ProgramDescriptor&) = delete;
  ProgramDescriptor& operator=(const ProgramDescriptor&) = delete;

  /// Runs the program named NAME with ARGUMENTS inside FOLDER, its standard input read from
  /// IN and its standard output and error written to OUT and ERR; returns its exit status,
  /// or -1 when it did not exit (or could not be run).
  int run(const std::string& name, const std::vector<std::string>& arguments, const std::filesystem::path& folder,
          const std::filesystem::path& in, const std::filesystem::path& out, const std::filesystem::path& err) const {
    std::vector<char*> argv;
    std::string program_name = name;
    std::vector<std::string> words = arguments;
    argv.push_back(program_name.data());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const auto onto = [](const std::filesystem::path& path, int flags, int target) {
        const int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
        return fd >= 0 && dup2(fd, target) == target;
      };
      if (chdir(folder.c_str()) != 0 || !onto(in, O_RDONLY, STDIN_FILENO) ||
          !onto(out, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO) || !onto(err, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO))
        _exit(127);
      fexecve(fd_, argv.data(), environ);
      _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int fd_;
};

}  // namespace lodestar::testing
