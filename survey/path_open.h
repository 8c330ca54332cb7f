#pragma once
// Opening a file by a path of any length: a path the system refuses as too long (past
// PATH_MAX) is opened in pieces, each relative to the folder the piece before it opened,
// so that a tree of any depth can be walked and read.

#include <string>

namespace lodestar::survey {

/// The descriptor of PATH opened with FLAGS (O_CLOEXEC added), or -1 with errno set; only a
/// single name longer than PATH_MAX cannot be opened (ENAMETOOLONG).
int open_path(const std::string& path, int flags);

}  // namespace lodestar::survey
