#pragma once
// The --output file. A regular file (or a name not yet taken) is written as a hidden
// temporary file beside it and renamed into place once complete, so the file named is
// never left holding half a report; a symbolic link is followed first, so the file it
// points to is the one replaced, in its own folder, and the link stays. A pipe, a device or
// a terminal is written to directly, never replaced. A directory is refused.

#include <sys/types.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace lodestar::survey {

/// A file as the system knows it: two names are the same file when these are equal.
struct FileIdentity {
  dev_t device = 0;  ///< the device the file is on
  ino_t inode = 0;   ///< its inode there
  /// True when both name the same file.
  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file PATH names (links followed), or nothing when there is none.
std::optional<FileIdentity> identity_of(const std::string& path);

/// How the report reaches the --output file.
enum class OutputKind {
  REPLACED,  ///< written beside it and renamed over it
  DIRECT,    ///< written to as it is (a pipe, a device, a terminal)
};

/// Where --output writes, as found before anything is written.
struct OutputTarget {
  std::string path;                       ///< the file written: the name given, or where its links lead
  OutputKind kind = OutputKind::REPLACED;  ///< how it is written
  std::optional<FileIdentity> existing;   ///< what is there now, if anything
};

/// Where the report named PATH goes: its links followed, what is there looked at;
/// std::system_error when it cannot be a report (EISDIR for a directory, ENXIO for a
/// socket, ELOOP for links that loop, or why it cannot be looked at).
OutputTarget output_target(const std::string& path);

/// One output file being written.
class OutputFile {
 public:
  /// Opens TARGET for writing: a new temporary file in its folder, or the file itself when
  /// it is written directly; std::system_error when it cannot be opened.
  explicit OutputFile(OutputTarget target);
  /// The same for the target of PATH (see output_target).
  explicit OutputFile(const std::string& path) : OutputFile(output_target(path)) {}
  /// Removes the temporary file unless it was committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// The stream to write to.
  std::ostream& stream() { return stream_; }
  /// The temporary file's name; empty when the file is written directly.
  const std::string& temporary_path() const { return temporary_; }
  /// Closes the file and, unless it is written directly, renames the temporary file over
  /// the target; std::system_error when writing or renaming failed (the temporary file is
  /// then removed).
  void commit();

 private:
  OutputTarget target_;
  std::string temporary_;
  std::vector<char> buffer_ = std::vector<char>(1 << 20);
  std::ofstream stream_;
  bool committed_ = false;
};

}  // namespace lodestar::survey
