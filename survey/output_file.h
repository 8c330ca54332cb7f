#pragma once
// The --output file: written as a hidden temporary file beside it and renamed into place
// once complete, so the file named is never left holding half a report.

#include <fstream>
#include <string>
#include <vector>

namespace lodestar::survey {

/// One output file being written.
class OutputFile {
 public:
  /// A new temporary file in PATH's folder; std::system_error when it cannot be made.
  explicit OutputFile(std::string path);
  /// Removes the temporary file unless it was committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// The stream to write to.
  std::ostream& stream() { return stream_; }
  /// The temporary file's name.
  const std::string& temporary_path() const { return temporary_; }
  /// Closes the temporary file and renames it to PATH; std::system_error when writing or
  /// renaming failed (the temporary file is then removed).
  void commit();

 private:
  std::string path_;
  std::string temporary_;
  std::vector<char> buffer_ = std::vector<char>(1 << 20);
  std::ofstream stream_;
  bool committed_ = false;
};

}  // namespace lodestar::survey
