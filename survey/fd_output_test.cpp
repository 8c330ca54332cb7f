/*
 * Runs the stream against a real file, then against a descriptor that refuses writes.
 */
#include "survey/fd_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/golden.h"
#include "tests/support/program_run.h"

namespace lodestar::survey {
namespace {

// Every byte arrives, in order, past the buffer's size and at a flush; a write that fails
// fails the stream.
TEST(FdOutput, WritesEveryByte) {
  lodestar::testing::TempFolder folder("lodestar-fd-output-test");
  const std::string path = (folder.path() / "out").string();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    FdOutput out(fd);
    // The rows differ in length, so the buffer fills at varying points within a row, several times
    // before 3 * kSize is passed.
    for (int k = 0; expected.size() < 3 * FdOutputBuffer::kSize; ++k) {
      const std::string row = "row " + std::to_string(k) + std::string(static_cast<std::size_t>(k % 5000), 'x') + "\n";
      out << row;
      expected += row;
    }
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ(lodestar::testing::read_file(path), expected);
    // Nothing flushes this text: the destructor must write it at the end of the block, before the
    // descriptor is closed.
    out << "tail";
    expected += "tail";
  }
  close(fd);
  EXPECT_EQ(lodestar::testing::read_file(path), expected);

  const int read_only = open(path.c_str(), O_RDONLY);
  FdOutput bad(read_only);
  bad << "x";
  // One byte fits in the buffer, so the error shows only here.
  bad.flush();
  EXPECT_FALSE(bad.good());
  close(read_only);
}

}  // namespace
}  // namespace lodestar::survey
