#include "analyzer/scanner/source_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace lodestar {
namespace {

// Everything the reader delivers before END_OF_FILE_MARK, with END_OF_LINE_MARK shown as
// '\n', reading BLOCK bytes at a time (0: the bytes read in place); checks that the end,
// once reached, stays.
std::string delivered(const std::string& bytes, std::size_t block) {
  std::istringstream file(bytes);
  SourceReader file_reader(file, block == 0 ? kReadBlockSize : block);
  SourceReader bytes_reader(bytes);
  SourceReader& reader = block == 0 ? bytes_reader : file_reader;
  std::string out;
  for (char c = reader.read_character(); c != END_OF_FILE_MARK; c = reader.read_character()) {
    out += c == END_OF_LINE_MARK ? '\n' : c;
    if (out.size() > bytes.size()) break;
  }
  for (int k = 0; k < 3; ++k) EXPECT_EQ(reader.read_character(), END_OF_FILE_MARK);
  return out;
}

TEST(SourceReader, LineEndsAndTheEndOfTheFile) {
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"empty file", "", ""},
      {"last line without terminator", "a", "a"},
      {"last terminator gives no mark", "a\n", "a"},
      {"empty last line", "a\n\n", "a\n"},
      {"two lines", "a\nb", "a\nb"},
      {"blank lines at the top", "\n\nx\n", "\n\nx"},
      {"CR LF", "a\r\nb\r\n", "a\nb"},
      {"CR LF empty last line", "a\r\n\r\n", "a\n"},
      {"lone CR dropped", "a\rb\r", "ab"},
      {"CR after the last terminator", "a\n\r", "a"},
      {"form feed skips its line", "a\fxyz\nb", "a\nb"},
      {"line of a form feed only", "\f\nb", "\nb"},
      {"form feed on the last line", "a\fxyz", "a"},
      {"form feed before the last terminator", "a\f\n", "a"},
      // A 16#1A# byte as the last byte is not delivered; any other is delivered as the
      // end-of-file mark where it stands, so a line end before it is delivered too.
      {"end-of-file byte", "a\x1a", "a"},
      {"end-of-file byte after the last terminator", "a\n\x1a", "a"},
      {"end-of-file byte after an empty line", "a\n\n\x1a", "a\n"},
      {"end-of-file byte after a CR LF and a CR", "a\r\n\r\x1a", "a"},
      {"end-of-file byte on a line of its own", "a\n\x1a\n", "a\n"},
      {"end-of-file byte on its own line, text after it", "a\n\x1a\nrest\n", "a\n"},
      {"two end-of-file bytes", "a\n\x1a\x1a", "a\n"},
      {"end-of-file byte after CR LF, CR LF after it", "a\r\n\x1a\r\n", "a\n"},
      {"end-of-file byte inside a line", "a \x1a rest\n", "a "},
      {"nothing read past the end-of-file byte", "a\x1a\nb\x80", "a"},
      {"nothing read past it on its own line", "a\n\x1a\x80", "a\n"},
      {"end-of-file byte in the rest of a form-feed line", "a\f\x1a\nb", "a\nb"},
      {"other control characters as they are", std::string("\ta\x01\x7f\v\0b", 7), std::string("\ta\x01\x7f\v\0b", 7)},
  };
  // Small blocks put a block boundary between every pair of bytes: a CR LF, a form feed and
  // the look past a line end must work across it.
  for (const std::size_t block : {std::size_t{0}, kReadBlockSize, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    for (const auto& c : cases) EXPECT_EQ(delivered(c.bytes, block), c.expected) << c.name << ", block " << block;
  }
}

// The block a scanner reads in place: at least a window of bytes from the cursor on, or
// the rest of the source and pad bytes after it; bytes in memory are left where they are
// until their last window.
TEST(SourceReader, WindowOfBytesInPlace) {
  const std::string bytes(3 * SourceReader::kWindow, 'x');
  for (const std::size_t block : {std::size_t{0}, std::size_t{1}, std::size_t{7}, kReadBlockSize}) {
    std::istringstream file(bytes);
    SourceReader file_reader(file, block == 0 ? kReadBlockSize : block);
    SourceReader bytes_reader(bytes);
    SourceReader& reader = block == 0 ? bytes_reader : file_reader;
    std::size_t taken = 0;  // bytes of the source before the cursor
    for (;;) {
      const char* p = reader.fill_window(reader.cursor());
      EXPECT_EQ(p, reader.cursor());
      const std::ptrdiff_t held = reader.limit() - p;
      ASSERT_EQ(std::string(p, static_cast<std::size_t>(held)), bytes.substr(taken, static_cast<std::size_t>(held)))
          << "block " << block;
      if (held < SourceReader::kWindow) {
        EXPECT_EQ(taken + static_cast<std::size_t>(held), bytes.size()) << "block " << block;
        for (std::ptrdiff_t k = 0; k < SourceReader::kWindow; ++k) ASSERT_EQ(p[held + k], SourceReader::kPadByte);
        break;
      }
      if (block == 0 && taken + SourceReader::kWindow <= bytes.size()) {
        EXPECT_EQ(p, bytes.data() + taken);
      }
      reader.set_cursor(p + SourceReader::kWindow / 2);
      taken += SourceReader::kWindow / 2;
    }
  }
  SourceReader nothing{std::string_view{}};
  const char* p = nothing.fill_window(nothing.cursor());
  EXPECT_EQ(p, nothing.limit());
  EXPECT_EQ(*p, SourceReader::kPadByte);
  EXPECT_EQ(nothing.read_character(), END_OF_FILE_MARK);
}

TEST(SourceReader, ByteAbove127IsAConstraintError) {
  for (const std::string bytes : {"\x80", "abc\xff", "a\r\x80", "a\f skipped \xc3\xa9\nb"}) {
    std::istringstream file(bytes);
    SourceReader reader(file);
    try {
      for (int k = 0; k < 20; ++k) reader.read_character();
      ADD_FAILURE() << "no failure for " << bytes;
    } catch (const Failure& f) {
      EXPECT_EQ(f.kind(), FailureKind::CONSTRAINT_ERROR) << bytes;
    }
  }
}

TEST(SourceReader, LineCounterIsSixteenBit) {
  std::istringstream file("");
  SourceReader reader(file);
  EXPECT_EQ(reader.line_counter(), 1);
  for (int k = 1; k < kInt16Max; ++k) reader.count_line();
  EXPECT_EQ(reader.line_counter(), kInt16Max);
  try {
    reader.count_line();
    ADD_FAILURE() << "line 32768 accepted";
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::NUMERIC_ERROR);
  }
  reader.reset_line_counter();
  EXPECT_EQ(reader.line_counter(), 1);
}

}  // namespace
}  // namespace lodestar
