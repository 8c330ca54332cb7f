#pragma once
// Test helpers for whole runs of lodestar_gauge: a temporary working folder, a run
// in-process and a run of the built program, each inside that folder.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analyzer/driver/analysis_run.h"
#include "tests/support/golden.h"

namespace lodestar::testing {

/// A fresh folder under the temporary directory, removed with everything in it afterwards.
class TempFolder {
 public:
  /// A new empty folder whose name starts with PREFIX.
  explicit TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  /// The folder.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// S quoted for the shell.
inline std::string shell_quoted(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// Runs lodestar_gauge in-process inside WORK with KEYS as the keyboard; returns the exit
/// status and fills SCREEN.
inline int run_analyzer_in_process(const std::filesystem::path& work, const std::vector<std::string>& arguments,
                                   const std::string& keys, std::string& screen) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(work);
  std::istringstream input(keys);
  std::ostringstream output;
  int status = -1;
  try {
    status = run_lodestar_gauge(arguments, input, output);
  } catch (...) {
    std::filesystem::current_path(here);
    throw;
  }
  std::filesystem::current_path(here);
  screen = output.str();
  return status;
}

/// Runs the built program BINARY inside WORK with KEYS on standard input; the keys and the
/// screen pass through files beside WORK. Returns the exit status and fills SCREEN.
inline int run_analyzer_binary(const std::string& binary, const std::filesystem::path& work,
                               const std::vector<std::string>& arguments, const std::string& keys,
                               std::string& screen) {
  const std::filesystem::path keys_file = work.string() + ".keys";
  const std::filesystem::path out = work.string() + ".screen";
  write_file(keys_file, keys);
  std::string command = "cd " + shell_quoted(work.string()) + " && " + shell_quoted(binary);
  for (const std::string& a : arguments) command += " " + shell_quoted(a);
  command += " < " + shell_quoted(keys_file.string()) + " > " + shell_quoted(out.string());
  const int raw = std::system(command.c_str());
  screen = read_file(out);
  std::filesystem::remove(keys_file);
  std::filesystem::remove(out);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace lodestar::testing
