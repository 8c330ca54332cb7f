// Nothing lost, no failure reported as success: each case runs a built program whose output
// cannot be written, or stops it while a pause waits, and checks what the run leaves — the
// exit status or the signal, standard error, the screen so far and the report file's bytes
// (golden files in expected/), and that nothing else in the working folder changed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/console.h"
#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;
using testing::expect_golden;
using testing::read_file;
using testing::shell_quoted;
using testing::TempFolder;
using testing::write_file;

const fs::path kGolden = LODESTAR_LOST_GOLDEN;

/// A source with a comment and nested decision constructs, so that the first screens of the
/// report hold something.
const std::string kSource =
    "-- Counts the even numbers up to a limit.\n"
    "procedure Count_Evens is\n"
    "   Limit : constant Integer := 10;\n"
    "   Count : Integer := 0;\n"
    "begin\n"
    "   for I in 1 .. Limit loop\n"
    "      if I mod 2 = 0 then\n"
    "         Count := Count + 1;\n"
    "      end if;\n"
    "   end loop;\n"
    "end Count_Evens;\n";

const std::string kShownPause = "\n" + std::string(kPauseLine) + "\n";

/// Every file in ROOT with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(root)) files[entry.path().filename().string()] = read_file(entry.path());
  return files;
}

// ---------------------------------------------------------------------------------------
// Standard output on a full device, through the shell's redirection

struct FullScreenCase {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  std::string input;            ///< standard input
  const char* error_line;       ///< all of standard error
  const char* report = nullptr; ///< the golden report file, when the run writes one
};

const std::string kLetters(200, 'x');

// The run ends at the first pause (lodestar_gauge) or the first question (bursario), where
// the screen is first flushed: one line on standard error, status 1. The report file holds
// the screen that was shown, as far as the pause had flushed it; an input that ends before
// the last question adds no line of its own.
const FullScreenCase kFullScreenCases[] = {
    {"analyzer", LODESTAR_GAUGE_BINARY, {"count.ada"}, kLetters,
     "lodestar_gauge: write error: No space left on device\n"},
    {"analyzer_with_report", LODESTAR_GAUGE_BINARY, {"count.ada", "/S"}, kLetters,
     "lodestar_gauge: write error: No space left on device\n", "first_screen.report"},
    {"estimator", BURSARIO_BINARY, {}, read_file(LODESTAR_BURSARIO_ANSWERS),
     "bursario: write error: No space left on device\n"},
    {"estimator_without_answers", BURSARIO_BINARY, {}, "", "bursario: write error: No space left on device\n"},
};

void PrintTo(const FullScreenCase& c, std::ostream* out) { *out << c.name; }

class ScreenOnAFullDevice : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(ScreenOnAFullDevice, SaysSoOnStandardErrorAndFails) {
  const FullScreenCase& c = GetParam();
  const TempFolder work("lodestar-lost");
  write_file(work.path() / "count.ada", kSource);
  const fs::path input = work.path().string() + ".input";
  const fs::path errors = work.path().string() + ".errors";
  write_file(input, c.input);
  const auto before = snapshot(work.path());

  std::string command = "cd " + shell_quoted(work.path().string()) + " && " + shell_quoted(c.program);
  for (const std::string& a : c.arguments) command += " " + shell_quoted(a);
  command += " < " + shell_quoted(input.string()) + " > /dev/full 2> " + shell_quoted(errors.string());
  const int raw = std::system(command.c_str());

  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(read_file(errors), c.error_line);
  auto after = snapshot(work.path());
  if (c.report) {
    expect_golden(kGolden / c.report, after["count.rep"]);
    after.erase("count.rep");
  }
  EXPECT_EQ(after, before) << "the run created or changed other files";
  fs::remove(input);
  fs::remove(errors);
}

INSTANTIATE_TEST_SUITE_P(Runs, ScreenOnAFullDevice, ::testing::ValuesIn(kFullScreenCases),
                         [](const ::testing::TestParamInfo<FullScreenCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Runs stopped from outside: a signal at a pause, a screen whose reader has gone

/// lodestar_gauge started as a terminal starts a foreground job: in a process group of its
/// own, with every signal's default action, its keyboard and screen pipes held by the test.
/// While it runs the test itself ignores the broken-pipe signal, so typing to a program that
/// has ended fails the test instead of ending it.
class RunningAnalyzer {
 public:
  /// Whether the test reads the screen, or nothing does from the start.
  enum class Screen { READ, UNREAD };

  /// Starts the program in WORK with ARGUMENTS, KEYS already typed.
  RunningAnalyzer(const fs::path& work, const std::vector<std::string>& arguments, const std::string& keys = "",
                  Screen screen_read = Screen::READ) {
    saved_pipe_action_ = std::signal(SIGPIPE, SIG_IGN);
    int keyboard[2];
    int screen[2];
    if (pipe2(keyboard, O_CLOEXEC) != 0 || pipe2(screen, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    if (write(keyboard[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw std::runtime_error("keys");
    }
    std::vector<std::string> words = {LODESTAR_GAUGE_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string folder = work.string();
    if (screen_read == Screen::UNREAD) close(screen[0]);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      setpgid(0, 0);
      for (int s : {SIGINT, SIGHUP, SIGTERM, SIGPIPE, SIGQUIT}) std::signal(s, SIG_DFL);
      if (dup2(keyboard[0], STDIN_FILENO) < 0 || dup2(screen[1], STDOUT_FILENO) < 0 || chdir(folder.c_str()) != 0) {
        _exit(126);
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
    setpgid(pid_, pid_);
    close(keyboard[0]);
    close(screen[1]);
    keyboard_ = keyboard[1];
    screen_ = screen_read == Screen::READ ? screen[0] : -1;
  }
  ~RunningAnalyzer() {
    if (pid_ > 0 && !status_) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close_keyboard();
    close_screen();
    std::signal(SIGPIPE, saved_pipe_action_);
  }
  RunningAnalyzer(const RunningAnalyzer&) = delete;
  RunningAnalyzer& operator=(const RunningAnalyzer&) = delete;

  /// Types TEXT.
  void type(const std::string& text) { ASSERT_EQ(write(keyboard_, text.data(), text.size()), ssize_t(text.size())); }
  /// Reads the screen until it shows COUNT pause lines in all; false after ten seconds or
  /// when the screen ends first.
  bool wait_for_pauses(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pauses_shown() < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_screen(static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  /// Sends SIG to the program's process group, as a terminal does.
  void signal(int sig) { kill(-pid_, sig); }
  /// Waits for the end of the run; its raw wait status.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
    while (read_screen(10000)) {
    }
    return status;
  }
  /// What the screen has shown so far.
  const std::string& screen() const { return shown_; }

 private:
  void close_screen() {
    if (screen_ >= 0) close(screen_);
    screen_ = -1;
  }
  void close_keyboard() {
    if (keyboard_ >= 0) close(keyboard_);
    keyboard_ = -1;
  }
  int pauses_shown() const {
    int count = 0;
    for (std::size_t at = shown_.find(kShownPause); at != std::string::npos; at = shown_.find(kShownPause, at + 1)) ++count;
    return count;
  }
  bool read_screen(int timeout_ms) {
    if (screen_ < 0) return false;
    pollfd ready{screen_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(screen_, buffer, sizeof buffer);
    if (n <= 0) return false;
    shown_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int keyboard_ = -1;
  int screen_ = -1;
  std::string shown_;
  std::optional<int> status_;
  void (*saved_pipe_action_)(int) = SIG_DFL;
};

struct StopCase {
  const char* name;
  int signal;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StoppedAtTheThirdPause : public ::testing::TestWithParam<StopCase> {};

// Two screens answered one letter at a time, then the signal while the third pause waits
// (Ctrl-C, a closed terminal, a kill): the run dies of it, and the report file holds the
// text of every screen shown before the signal.
TEST_P(StoppedAtTheThirdPause, LeavesTheReportOfEveryScreenShown) {
  const TempFolder work("lodestar-lost");
  write_file(work.path() / "count.ada", kSource);
  RunningAnalyzer run(work.path(), {"count.ada", "/S"});
  ASSERT_TRUE(run.wait_for_pauses(1)) << run.screen();
  run.type("x\n");
  ASSERT_TRUE(run.wait_for_pauses(2)) << run.screen();
  run.type("x\n");
  ASSERT_TRUE(run.wait_for_pauses(3)) << run.screen();
  run.signal(GetParam().signal);
  const int status = run.wait();

  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  expect_golden(kGolden / "stopped_at_the_third_pause.screen", run.screen());
  auto after = snapshot(work.path());
  expect_golden(kGolden / "stopped_at_the_third_pause.report", after["count.rep"]);
  EXPECT_EQ(after.size(), 2u) << "the source and the report file only";
}

const StopCase kStopCases[] = {{"interrupt", SIGINT}, {"hang_up", SIGHUP}, {"terminate", SIGTERM}};

INSTANTIATE_TEST_SUITE_P(Signals, StoppedAtTheThirdPause, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// A screen read by a program that has gone (`| head`): the first flush of the screen, at
// the first pause, ends the run with the broken-pipe signal; the report file was flushed
// just before and holds the first screen.
TEST(ScreenReaderGone, TheSignalEndsTheRunWithTheFirstScreenInTheReport) {
  const TempFolder work("lodestar-lost");
  write_file(work.path() / "count.ada", kSource);
  RunningAnalyzer run(work.path(), {"count.ada", "/S"}, kLetters, RunningAnalyzer::Screen::UNREAD);
  const int status = run.wait();

  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGPIPE);
  expect_golden(kGolden / "first_screen.report", read_file(work.path() / "count.rep"));
}

}  // namespace
}  // namespace lodestar
