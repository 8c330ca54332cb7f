#pragma once
// The scanner of the later revisions: cuts a whole source held in memory into its
// significant tokens at once, each with its line and the comments with content before it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "analyzer/modern/revision.h"

namespace lodestar::modern {

/// One significant token.
struct ModernToken {
  int element = 0;                  ///< element code (modern_elements.h)
  std::uint32_t length = 0;         ///< bytes of its text
  std::size_t offset = 0;           ///< where its text begins in the source
  std::int64_t line = 1;            ///< the line it begins on
  std::int64_t comments_before = 0; ///< comments with content met before it
};

/// What the scanner made of a source.
struct ScannedSource {
  /// The significant tokens, then the end-of-file token (or a malformed token, where the
  /// scan stopped) and a few more end-of-file tokens, so that a lookahead of
  /// kLookaheadPadding tokens never runs past the end.
  std::vector<ModernToken> tokens;
  std::int64_t comment_lines = 0;  ///< comments with content in the whole source scanned
  std::string_view malformed;      ///< why the scan stopped early (empty: it did not)
};

/// End-of-file tokens after the last one.
inline constexpr int kLookaheadPadding = 8;

/// The reserved word WORD spells in REVISION (any letter case), or 0.
int modern_keyword_code(std::string_view word, Revision revision);

/// Scans BYTES as a source of REVISION. Lines end at LF (a CR is dropped; the terminator of
/// the last line ends no line); a form feed ends its line and the rest of that line is
/// skipped; a 16#1A# byte ends the source. A comment has content when a letter or digit
/// follows its "--". Comments and string and character literals may hold any byte above
/// 127; from Ada 2005 identifiers may hold UTF-8 letters; "[", "]" and "@" are delimiters
/// from Ada 2022.
ScannedSource scan_source(std::string_view bytes, Revision revision);
/// Scans BYTES as a source of REVISION, recording the line of each comment with content in
/// COMMENT_LINES.
ScannedSource scan_source(std::string_view bytes, Revision revision, std::vector<int>* comment_lines);

}  // namespace lodestar::modern
