#pragma once
// Golden transcripts: expected bytes kept as files, compared byte for byte.
//
// With LODESTAR_UPDATE_GOLDEN=1 in the environment a missing or different golden file is
// rewritten from the actual output (and the test still fails, so the new file gets read
// before it is committed).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lodestar::testing {

/// The project's source folder (set by the test runner), or "." when unset.
inline std::filesystem::path source_dir() {
  const char* dir = std::getenv("LODESTAR_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(".");
}

/// The whole content of PATH as bytes; empty if it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

/// Writes CONTENT to PATH as bytes.
inline void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

/// Line number (1-based) and text of the first line where A and B differ.
inline std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t pos = 0;
  while (pos < a.size() && pos < b.size() && a[pos] == b[pos]) ++pos;
  const std::size_t line_start_a = a.rfind('\n', pos == 0 ? 0 : pos - 1);
  const std::size_t start = (line_start_a == std::string::npos || pos == 0) ? 0 : line_start_a + 1;
  const int line = 1 + static_cast<int>(std::count(a.begin(), a.begin() + static_cast<long>(start), '\n'));
  auto line_of = [start](const std::string& s) {
    if (start >= s.size()) return std::string("<end of text>");
    const std::size_t end = s.find('\n', start);
    return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
  };
  std::ostringstream msg;
  msg << "first difference at byte " << pos << ", line " << line << "\n  expected: [" << line_of(a)
      << "]\n  actual:   [" << line_of(b) << "]";
  return msg.str();
}

/// Fails the test unless ACTUAL equals the bytes of the golden file PATH.
inline void expect_golden(const std::filesystem::path& path, const std::string& actual) {
  const bool exists = std::filesystem::exists(path);
  const std::string expected = exists ? read_file(path) : std::string();
  if (exists && expected == actual) return;
  const char* update = std::getenv("LODESTAR_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    write_file(path, actual);
    ADD_FAILURE() << "golden file rewritten: " << path;
    return;
  }
  if (!exists) {
    ADD_FAILURE() << "missing golden file " << path;
    return;
  }
  ADD_FAILURE() << "output differs from " << path << "\n" << first_difference(expected, actual);
}

/// Fails the test unless ACTUAL equals EXPECTED, showing the first differing line.
inline void expect_same_bytes(const std::string& expected, const std::string& actual) {
  if (expected != actual) ADD_FAILURE() << first_difference(expected, actual);
}

}  // namespace lodestar::testing
