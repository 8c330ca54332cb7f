#include "common/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>

namespace lodestar {
namespace {

/// A temporary file, open for reading and writing, removed afterwards.
class ScratchFile {
 public:
  ScratchFile() {
    char name[] = "/tmp/standard_output_test-XXXXXX";
    descriptor_ = mkstemp(name);
    EXPECT_GE(descriptor_, 0);
    unlink(name);
  }
  ~ScratchFile() { close(descriptor_); }
  int descriptor() const { return descriptor_; }
  /// Everything written to the file.
  std::string content() const {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    off_t at = 0;
    while ((n = pread(descriptor_, buffer, sizeof buffer, at)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
    return bytes;
  }

 private:
  int descriptor_ = -1;
};

TEST(StandardOutput, EverythingWrittenArrivesInOrderAndTheStatusStands) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{100}, StandardOutput::kBufferSize}) {
    SCOPED_TRACE(size);
    ScratchFile file;
    std::string expected;
    {
      StandardOutput output(file.descriptor(), size);
      // Well past the buffer, in pieces of several sizes.
      for (int i = 0; i < 5000; ++i) {
        const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(100, 'w') : " ");
        output.stream() << piece;
        expected += piece;
      }
      output.stream().put('!');
      expected += '!';
      std::ostringstream errors;
      EXPECT_EQ(finish_output("prog", output, errors, 0), 0);
      EXPECT_EQ(finish_output("prog", output, errors, 1), 1) << "a failure's status passes through";
      EXPECT_EQ(errors.str(), "");
      EXPECT_EQ(output.error(), 0);
    }
    EXPECT_EQ(file.content(), expected);
  }
}

// A piece of a page or more goes out at once, after what was buffered, and is not copied
// into the buffer; with flushes held it waits in the buffer as any other piece. Either way
// the bytes arrive in order, and a failure of the straight write is kept.
TEST(StandardOutput, LargePiecesGoStraightAfterWhatIsBuffered) {
  const std::string large(StandardOutput::kStraightBytes + 1000, 'x');
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held);
    ScratchFile file;
    StandardOutput output(file.descriptor(), 2 * StandardOutput::kStraightBytes + 2000);
    if (held) output.hold_flushes();
    output.stream() << "before ";
    output.stream() << large;
    EXPECT_EQ(file.content(), held ? "" : "before " + large);
    output.stream() << " after";
    output.stream() << large << std::string(StandardOutput::kStraightBytes, 'y');
    EXPECT_TRUE(output.flush());
    EXPECT_EQ(file.content(), "before " + large + " after" + large + std::string(StandardOutput::kStraightBytes, 'y'));
  }
  const int descriptor = open("/dev/full", O_WRONLY);
  ASSERT_GE(descriptor, 0);
  {
    StandardOutput output(descriptor);
    output.stream() << "a row" << large;
    EXPECT_TRUE(output.stream().bad());
    EXPECT_EQ(output.error(), ENOSPC);
    output.stream() << large;
    std::ostringstream errors;
    EXPECT_EQ(finish_output("prog", output, errors, 0), 1);
    EXPECT_EQ(errors.str(), "prog: write error: No space left on device\n");
  }
  close(descriptor);
}

TEST(StandardOutput, NothingIsLostWhenTheStreamIsDestroyedUnflushed) {
  ScratchFile file;
  { StandardOutput(file.descriptor()).stream() << "last words"; }
  EXPECT_EQ(file.content(), "last words");
}

struct WriteErrorCase {
  const char* what;
  int (*open_descriptor)();
  const char* line;
};

TEST(StandardOutput, AFailedWriteEndsWithOneLineNamingTheReason) {
  const WriteErrorCase cases[] = {
      {"a full device", [] { return open("/dev/full", O_WRONLY); },
       "prog: write error: No space left on device\n"},
      {"a descriptor open for reading only", [] { return open("/dev/null", O_RDONLY); },
       "prog: write error: Bad file descriptor\n"},
  };
  for (const WriteErrorCase& c : cases) {
    const int descriptor = c.open_descriptor();
    ASSERT_GE(descriptor, 0) << c.what;
    {
      StandardOutput output(descriptor);
      output.stream() << "a screen";
      EXPECT_TRUE(output.stream().good()) << c.what << ": still in the buffer";
      EXPECT_FALSE(output.flush()) << c.what;
      EXPECT_TRUE(output.stream().bad()) << c.what;
      output.stream() << "more";
      std::ostringstream errors;
      EXPECT_EQ(finish_output("prog", output, errors, 0), 1) << c.what;
      EXPECT_EQ(errors.str(), c.line) << c.what;
    }
    close(descriptor);
  }
}

TEST(StandardOutput, AFailureInsideALongWriteIsKeptUntilTheEnd) {
  const int descriptor = open("/dev/full", O_WRONLY);
  ASSERT_GE(descriptor, 0);
  {
    StandardOutput output(descriptor);
    output.stream() << std::string(100000, 'x');  // overflows the buffer: the write fails here
    EXPECT_TRUE(output.stream().bad());
    EXPECT_EQ(output.error(), ENOSPC);
    std::ostringstream errors;
    EXPECT_EQ(finish_output("bursario", output, errors, 0), 1);
    EXPECT_EQ(errors.str(), "bursario: write error: No space left on device\n");
  }
  close(descriptor);
}

// Held flushes: a flush of the stream leaves the bytes in the buffer; they go out in order
// when it fills and at flush(), and a write that fails there is still reported.
TEST(StandardOutput, HeldFlushesWriteAsTheBufferFillsAndAtTheEnd) {
  ScratchFile file;
  {
    StandardOutput output(file.descriptor(), 10);
    output.hold_flushes();
    output.stream() << "abc" << std::flush;
    EXPECT_EQ(file.content(), "");
    output.stream() << "defghijklm" << std::flush;
    EXPECT_EQ(file.content(), "abcdefghij");
    EXPECT_TRUE(output.flush());
    EXPECT_EQ(file.content(), "abcdefghijklm");
  }
  const int descriptor = open("/dev/full", O_WRONLY);
  ASSERT_GE(descriptor, 0);
  {
    StandardOutput output(descriptor, 10);
    output.hold_flushes();
    output.stream() << "a screen" << std::flush;
    EXPECT_TRUE(output.stream().good());
    output.stream() << " and the next" << std::flush;
    EXPECT_TRUE(output.stream().bad()) << "the full buffer's write failed";
    std::ostringstream errors;
    EXPECT_EQ(finish_output("prog", output, errors, 0), 1);
    EXPECT_EQ(errors.str(), "prog: write error: No space left on device\n");
  }
  {
    StandardOutput output(descriptor);
    output.hold_flushes();
    output.stream() << "only a little" << std::flush;
    EXPECT_FALSE(output.flush()) << "the last write fails at the end";
  }
  close(descriptor);
}

}  // namespace
}  // namespace lodestar
