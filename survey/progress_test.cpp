#include "survey/progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "survey/text_cleaning.h"

namespace lodestar::survey {
namespace {

// The line never takes the terminal's last column: the path goes first, shortened from its
// start, then the counts are cut; control characters in the path do not reach the terminal.
TEST(Progress, FitsTheWidth) {
  const std::string counts = "3 of 9 files, 0 failures, 0.1 s";
  EXPECT_EQ(Progress::fitted(counts, "src/a.ada", 80), "lodestar_survey: 3 of 9 files, 0 failures, 0.1 s; src/a.ada");
  EXPECT_EQ(Progress::fitted(counts, "src/deep/inner/a.ada", 60), "lodestar_survey: 3 of 9 files, 0 failures, 0.1 s; .../a.ada");
  EXPECT_EQ(Progress::fitted(counts, "src/a.ada", 52), "lodestar_survey: 3 of 9 files, 0 failures, 0.1 s");
  EXPECT_EQ(Progress::fitted(counts, "src/a.ada", 21), "lodestar_survey: 3 o");
  EXPECT_EQ(Progress::fitted(counts, "t\tab\x1b.ada", 80), "lodestar_survey: 3 of 9 files, 0 failures, 0.1 s; t?ab?.ada");
  // Characters, not bytes, are counted, and none is cut in two.
  const std::string wide = Progress::fitted(counts, "src/\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.ada", 60);
  EXPECT_EQ(text_width(wide), 59u);
  EXPECT_EQ(valid_utf8(wide), wide);
}

// The first update is shown at once; the line is erased at the end.
TEST(Progress, ShowsTheFirstUpdateAndErasesTheLine) {
  std::ostringstream terminal;
  {
    Progress progress(terminal, [] { return 80; });
    progress.update(1, 0, "a.ada");
    for (int k = 0; k < 500 && terminal.tellp() == 0; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    progress.finish();
  }
  EXPECT_EQ(terminal.str().rfind("\rlodestar_survey: 1 file, 0 failures, ", 0), 0u) << terminal.str();
  EXPECT_NE(terminal.str().find("; a.ada\x1b[K"), std::string::npos);
  EXPECT_EQ(terminal.str().substr(terminal.str().size() - 4), "\r\x1b[K");
}

}  // namespace
}  // namespace lodestar::survey
