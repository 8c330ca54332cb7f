// A 16#1A# byte in the source, through the whole program: as the file's last byte it is
// not part of the file; anywhere else it ends the file on the line where it stands, and
// nothing after it is read. Each run is compared with the run on the same procedure
// followed by plain line ends that give the same number of lines: only the line count may
// tell the two apart, and here it does not.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar {
namespace {

using testing::TempFolder;
using testing::run_analyzer_in_process;
using testing::write_file;

const std::string kProcedure = "procedure P is begin null; end P;";
const std::string kPauseLetters(200, 'x');

struct Outcome {
  int status = -1;
  std::string screen;
};

// The whole program on a file x.ada holding SOURCE, a letter for every pause.
Outcome analyse(const std::string& source) {
  TempFolder work("lodestar-eof-byte");
  write_file(work.path() / "x.ada", source);
  Outcome run;
  run.status = run_analyzer_in_process(work.path(), {"x.ada"}, kPauseLetters, run.screen);
  return run;
}

// The figure of "Total number of lines parsed", or -1 when the screen has none.
int lines_parsed(const std::string& screen) {
  std::smatch m;
  if (!std::regex_search(screen, m, std::regex("Total number of lines parsed\\.+ *([0-9]+)\n"))) return -1;
  return std::stoi(m[1]);
}

TEST(EndOfFileByte, EndsTheFileOnItsLineUnlessItIsTheLastByte) {
  const struct {
    const char* name;
    std::string after;  // the bytes after the procedure
    int lines;
  } cases[] = {
      {"LF 1A", "\n\x1a", 1},
      {"LF LF 1A", "\n\n\x1a", 2},
      {"LF 1A LF", "\n\x1a\n", 2},
      {"LF 1A LF rest LF", "\n\x1a\nrest\n", 2},
      {"LF 1A 1A", "\n\x1a\x1a", 2},
      {"CR LF 1A CR LF", "\r\n\x1a\r\n", 2},
      {"blank 1A rest LF", " \x1a rest\n", 1},
      // Nothing after the byte is read: neither a byte above 127 nor a malformed token.
      {"LF 1A, then a byte above 127", "\n\x1a\n\x80\n", 2},
      {"LF 1A, then a malformed token", "\n\x1a X__Y $\n", 2},
  };
  for (const auto& c : cases) {
    const Outcome run = analyse(kProcedure + c.after);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(lines_parsed(run.screen), c.lines) << c.name;
    // The procedure on as many lines with nothing else gives the same screens, byte for byte.
    const Outcome plain = analyse(kProcedure + std::string(static_cast<std::size_t>(c.lines), '\n'));
    ASSERT_EQ(lines_parsed(plain.screen), c.lines);
    EXPECT_EQ(run.screen, plain.screen) << c.name;
  }
}

}  // namespace
}  // namespace lodestar
