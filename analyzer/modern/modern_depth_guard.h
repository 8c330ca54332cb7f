#pragma once
// The guard on the recogniser's recursion: every recursive construct holds one while it runs.

#include "analyzer/modern/modern_parser.h"
#include "common/failure.h"

namespace lodestar::modern {

/// Counts one more open recursive construct for its lifetime (also when a failure passes
/// through); past ModernParser::kMaxDepth raises STORAGE_ERROR before the stack runs out.
class ModernParser::DepthGuard {
 public:
  /// Opens one level of PARSER.
  explicit DepthGuard(ModernParser& parser) : depth_(parser.depth_) {
    if (depth_ >= kMaxDepth) raise_failure(FailureKind::STORAGE_ERROR, "source nested too deeply to parse");
    ++depth_;
  }
  /// Closes the level.
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace lodestar::modern
