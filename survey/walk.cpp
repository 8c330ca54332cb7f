#include "survey/walk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lodestar::survey {

namespace fs = std::filesystem;

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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

// Lists PATH into a new frame, its entries sorted by name and each told apart: files with an
// Ada name, other things with one, directories to enter, and the rest.
bool Walk::open_directory(const std::string& path) {
  std::error_code error;
  fs::directory_iterator it(path, error);
  if (error) return false;
  Frame frame;
  frame.path = path;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    const fs::directory_entry& entry = *it;
    std::string name = entry.path().filename().string();
    // The type the listing gave is used where it can be (no system call); only a link is
    // looked through, and only when its name is an Ada name.
    std::error_code ignored;
    const bool link = entry.is_symlink(ignored);
    EntryKind kind = EntryKind::SKIPPED;
    if (!link && entry.is_directory(ignored)) {
      if (name.front() != '.') kind = EntryKind::DIRECTORY;
    } else if (has_extension(name, extensions_)) {
      // A link is taken for what it points to; a link to a directory is not followed, and
      // one that points nowhere is a file that is gone.
      const fs::file_status target = link ? entry.status(ignored) : fs::file_status(fs::file_type::unknown);
      const bool directory = link ? fs::is_directory(target) : false;
      const bool regular = link ? fs::is_regular_file(target) : entry.is_regular_file(ignored);
      const bool gone = link && !fs::exists(target);
      if (directory) kind = EntryKind::SKIPPED;
      else if (regular || gone) kind = EntryKind::FILE;
      else kind = EntryKind::NOT_A_FILE;
    }
    if (kind != EntryKind::SKIPPED) frame.entries.push_back(Entry{std::move(name), kind});
  }
  if (error) return false;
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
    std::error_code error;
    if (fs::is_directory(fs::status(path, error))) {
      if (!open_directory(path)) return WalkItem{path, ItemKind::UNREADABLE_DIRECTORY};
      walking_ = true;
      taken_under_path_ = 0;
      continue;
    }
    return WalkItem{path, ItemKind::FILE};
  }
}

}  // namespace lodestar::survey
