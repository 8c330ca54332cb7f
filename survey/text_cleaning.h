#pragma once
// Paths are bytes; the output is text. These make any path safe to write: valid UTF-8 for
// every format, and one line without control characters for the table.

#include <cstddef>
#include <string>
#include <string_view>

namespace lodestar::survey {

/// The replacement character U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

/// BYTES with each byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD
/// (overlong forms, surrogates and code points past U+10FFFF are not well formed).
std::string valid_utf8(std::string_view bytes);
/// Appends valid_utf8(BYTES) to TEXT, without a text of its own between.
void append_valid_utf8(std::string& text, std::string_view bytes);

/// TEXT (valid UTF-8) with each control character (below blank, and DEL) replaced by '?'.
std::string without_controls(std::string_view text);

/// BYTES as the table shows them: valid UTF-8 on one line, each control character (a tab,
/// a line end) shown as '?'. For any writer that shows a path as the table does.
inline std::string table_text(std::string_view bytes) { return without_controls(valid_utf8(bytes)); }

/// The number of characters (code points) of TEXT, valid UTF-8: the columns it takes.
std::size_t text_width(std::string_view text);

}  // namespace lodestar::survey
