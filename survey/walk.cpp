#include "survey/walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "survey/path_open.h"

namespace lodestar::survey {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// True when PATH (of any length) names a directory, or a link to one.
bool is_directory(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  if (errno != ENAMETOOLONG) return false;
  const int fd = open_path(path, O_PATH);
  if (fd < 0) return false;
  const bool directory = fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
  close(fd);
  return directory;
}

/// DIRECTORY and NAME joined by one '/'.
std::string joined(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + '/' + name;
}

}  // namespace

bool has_extension(std::string_view name, const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    if (name.size() < extension.size()) continue;
    const std::string_view tail = name.substr(name.size() - extension.size());
    if (std::equal(tail.begin(), tail.end(), extension.begin(),
                   [](char a, char b) { return lower(a) == lower(b); }))
      return true;
  }
  return false;
}

Walk::Walk(std::vector<std::string> paths, std::vector<std::string> extensions)
    : paths_(std::move(paths)), extensions_(std::move(extensions)) {}

namespace {

/// The open directory being listed, closed when it goes. Its entries are read straight
/// from the system into the walk's buffer, a large block at a time.
class Listing {
 public:
  explicit Listing(const std::string& path) : fd_(open_path(path, O_RDONLY | O_DIRECTORY)) {}
  ~Listing() {
    if (fd_ >= 0) close(fd_);
  }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;
  /// The descriptor, or -1 when the directory cannot be opened.
  int fd() const { return fd_; }

  /// Reads the next block of entries into BLOCK: their bytes, none at the end, -1 on an error.
  ssize_t read(std::vector<char>& block) const {
    ssize_t n = 0;
    do n = getdents64(fd_, block.data(), block.size());
    while (n < 0 && errno == EINTR);
    return n;
  }

 private:
  int fd_;
};

/// The type of the entry NAME of FOLDER, TYPE as the listing gave it, looked at without
/// following a link when the listing did not say.
unsigned char entry_type(int folder, const char* name, unsigned char type) {
  if (type != DT_UNKNOWN) return type;
  struct stat status {};
  if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  if (S_ISDIR(status.st_mode)) return DT_DIR;
  if (S_ISREG(status.st_mode)) return DT_REG;
  if (S_ISLNK(status.st_mode)) return DT_LNK;
  return DT_FIFO;  // anything else is not a file to read
}

}  // namespace

// Lists PATH into a new frame, its entries sorted by name and each told apart: files with an
// Ada name, other things with one, directories to enter, and the rest. The directory is
// opened relative to where the system can reach, so its path may be of any length.
bool Walk::open_directory(const std::string& path) {
  const Listing listing(path);
  if (listing.fd() < 0) return false;
  const int folder = listing.fd();
  Frame frame;
  frame.path = path;
  if (block_.empty()) block_.resize(kListingBlock);
  for (;;) {
    const ssize_t filled = listing.read(block_);
    if (filled < 0) return false;
    if (filled == 0) break;
    for (std::size_t at = 0; at < static_cast<std::size_t>(filled);) {
      // Each entry is a dirent64 of d_reclen bytes, its name (ending in a NUL) the last field.
      const char* const record = block_.data() + at;
      unsigned short length = 0;
      std::memcpy(&length, record + offsetof(dirent64, d_reclen), sizeof length);
      const auto listed_type = static_cast<unsigned char>(record[offsetof(dirent64, d_type)]);
      const char* const name_bytes = record + offsetof(dirent64, d_name);
      if (length == 0) return false;  // never given: the listing is not what it should be
      at += length;
      const std::string_view name(name_bytes);
      if (name == "." || name == "..") continue;
      // The type the listing gave is used where it can be (no system call); only a link is
      // looked through, and only when its name is an Ada name.
      const unsigned char type = entry_type(folder, name_bytes, listed_type);
      EntryKind kind = EntryKind::SKIPPED;
      if (type == DT_DIR) {
        if (name.front() != '.') kind = EntryKind::DIRECTORY;
      } else if (has_extension(name, extensions_)) {
        if (type == DT_LNK) {
          // A link is taken for what it points to; a link to a directory is not followed, and
          // one that points nowhere (or cannot be looked through) is a file that is gone.
          struct stat target {};
          if (fstatat(folder, name_bytes, &target, 0) != 0 || S_ISREG(target.st_mode)) kind = EntryKind::FILE;
          else if (!S_ISDIR(target.st_mode)) kind = EntryKind::NOT_A_FILE;
        } else {
          kind = type == DT_REG ? EntryKind::FILE : EntryKind::NOT_A_FILE;
        }
      }
      if (kind != EntryKind::SKIPPED) frame.entries.push_back(Entry{std::string(name), kind});
    }
  }
  std::sort(frame.entries.begin(), frame.entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  stack_.push_back(std::move(frame));
  return true;
}

std::optional<WalkItem> Walk::next() {
  for (;;) {
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.next == frame.entries.size()) {
        stack_.pop_back();
        continue;
      }
      const Entry& entry = frame.entries[frame.next++];
      std::string path = joined(frame.path, entry.name);
      switch (entry.kind) {
        case EntryKind::DIRECTORY:
          if (open_directory(path)) continue;  // `frame` may have moved: nothing of it is used
          ++taken_under_path_;
          return WalkItem{std::move(path), ItemKind::UNREADABLE_DIRECTORY};
        case EntryKind::NOT_A_FILE:
          ++taken_under_path_;
          return WalkItem{std::move(path), ItemKind::NOT_A_FILE};
        case EntryKind::FILE:
        case EntryKind::SKIPPED:  // never listed
          ++taken_under_path_;
          return WalkItem{std::move(path), ItemKind::FILE};
      }
    }
    if (walking_) {
      if (taken_under_path_ == 0) empty_directories_.push_back(paths_[next_path_ - 1]);
      walking_ = false;
    }
    if (next_path_ == paths_.size()) return std::nullopt;

    const std::string& path = paths_[next_path_++];
    if (is_directory(path)) {
      if (!open_directory(path)) return WalkItem{path, ItemKind::UNREADABLE_DIRECTORY};
      walking_ = true;
      taken_under_path_ = 0;
      continue;
    }
    return WalkItem{path, ItemKind::FILE};
  }
}

}  // namespace lodestar::survey
