#pragma once
// The guard on the parser's recursion: every recursive construct holds one while it runs.

#include "analyzer/parser/parser.h"
#include "common/failure.h"

namespace lodestar {

/// Counts one more open recursive construct for its lifetime (also when a failure passes
/// through); past Parser::kMaxDepth raises STORAGE_ERROR before the stack runs out.
class Parser::DepthGuard {
 public:
  /// Opens one level of PARSER.
  explicit DepthGuard(Parser& parser) : depth_(parser.depth_) {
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

}  // namespace lodestar
