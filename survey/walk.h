#pragma once
// The walk: the files a survey analyses, in a fixed order. Each PATH is taken in turn; a
// directory is walked depth first with its entries sorted by name, taking the files whose
// names end in one of the extensions. It keeps only the listings of the directories it is
// in, so a tree of any size is walked in little memory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lodestar::survey {

/// What the walk found at one place.
enum class ItemKind {
  FILE,                  ///< a file to analyse (also a link to one, or a name that is gone)
  NOT_A_FILE,            ///< a pipe, socket or device with an Ada name inside a tree: not opened
  UNREADABLE_DIRECTORY,  ///< a directory inside a tree that cannot be listed
};

/// One place the walk found.
struct WalkItem {
  std::string path;  ///< the PATH it was found under, then the names down to it, joined by '/'
  ItemKind kind = ItemKind::FILE;
};

/// True when NAME ends in one of EXTENSIONS (lower case, each with its '.'), in any letter case.
bool has_extension(std::string_view name, const std::vector<std::string>& extensions);

/// The walk over PATHS, one item at a time.
class Walk {
 public:
  /// A walk over PATHS taking files that end in EXTENSIONS. A PATH that is a directory (or a
  /// link to one) is walked, also a hidden one; any other PATH is one file, whatever its name.
  /// Inside a tree, links to directories are not followed and hidden directories (".git")
  /// are passed over.
  Walk(std::vector<std::string> paths, std::vector<std::string> extensions);

  /// The next item, or nothing once the walk is over.
  std::optional<WalkItem> next();

  /// The directory PATHs that held no file to take, in order (complete once the walk is over).
  const std::vector<std::string>& empty_directories() const { return empty_directories_; }

 private:
  /// What one directory entry is to the walk.
  enum class EntryKind { FILE, NOT_A_FILE, DIRECTORY, SKIPPED };
  struct Entry {
    std::string name;
    EntryKind kind;
  };
  /// A directory being walked: its sorted entries and the next one to look at.
  struct Frame {
    std::string path;
    std::vector<Entry> entries;
    std::size_t next = 0;
  };

  bool open_directory(const std::string& path);

  /// Bytes of directory entries read from the system at once.
  static constexpr std::size_t kListingBlock = 32 * 1024;

  std::vector<std::string> paths_;
  std::vector<std::string> extensions_;
  std::size_t next_path_ = 0;
  std::vector<Frame> stack_;
  bool walking_ = false;              // a directory PATH is being walked
  std::size_t taken_under_path_ = 0;  // items taken under it so far
  std::vector<std::string> empty_directories_;
  std::vector<char> block_;  // the entries of the directory being listed, as the system gives them
};

}  // namespace lodestar::survey
