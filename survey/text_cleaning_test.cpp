/*
 * Pins the cleaning functions on literal bytes: first the UTF-8 repair alone, then the
 * control-character and width steps that build on its output.
 */
#include "survey/text_cleaning.h"

#include <gtest/gtest.h>

#include <string>

namespace lodestar::survey {
namespace {

// A std::string, since a string_view cannot be joined to literals with +.
const std::string R(kReplacementCharacter);

// Each byte outside a well-formed sequence becomes one U+FFFD; well-formed text of one to
// four bytes a character passes unchanged.
TEST(TextCleaning, ReplacesEachBadByte) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // After a bad byte the scan moves on by one: in E2 82 "a", E2 wants three bytes but "a" is no
  // continuation, then 82 starts nothing, so two replacements precede "a". Literals are split
  // where a hex escape would swallow the next letter.
  for (const Case& c : {
           Case{"plain ASCII", "src/stack.adb", "src/stack.adb"},
           Case{"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
           Case{"a Latin-1 byte", "caf\xE9.ada", "caf" + R + ".ada"},
           Case{"a lone continuation byte", "a\x80" "b", "a" + R + "b"},
           Case{"a sequence cut short", "\xE2\x82" "a", R + R + "a"},
           Case{"a sequence cut by the end", "x\xF0\x9F\x98", "x" + R + R + R},
           Case{"an overlong slash", "\xC0\xAF", R + R},
           Case{"an overlong three-byte form", "\xE0\x80\xAF", R + R + R},
           Case{"a surrogate", "\xED\xA0\x80", R + R + R},
           Case{"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
           Case{"the largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
           Case{"bytes F5 to FF", "\xF5\xFF", R + R},
       }) {
    EXPECT_EQ(valid_utf8(c.bytes), c.text) << c.what;
  }
}

TEST(TextCleaning, TableTextIsOneLineCountedInCharacters) {
  EXPECT_EQ(without_controls("a\nb\tc\x7f" "d"), "a?b?c?d");
  EXPECT_EQ(table_text("t\tab\xff.ada"), "t?ab" + std::string(kReplacementCharacter) + ".ada");
  // Five bytes, four characters: the continuation byte A9 is not counted.
  EXPECT_EQ(text_width("caf\xC3\xA9"), 4u);
  // Each bad byte becomes three bytes but counts as one column.
  EXPECT_EQ(text_width(valid_utf8("\xFF\xFE")), 2u);
}

}  // namespace
}  // namespace lodestar::survey
