/*
 * Tests the console routines by giving each console string streams or purpose-built stream
 * buffers, then comparing the exact text on the screen, in the report and left in the input. The
 * tests of number images, dot filling, lower-casing and searching call plain functions with tables
 * of cases. The later ones drive a Console through its writes, its report copy, its reads and its
 * file name dialogue. Expected failures are caught as a FailureKind through failure_of, except a
 * lost screen, which is checked as a thrown ScreenLost. The file name tests work on real files in
 * a temporary directory, which becomes the current directory of the whole process while each runs.
 */
#include "common/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/failures.h"
#include "tests/support/without_root.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "common/failure.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;

using testing::failure_of;

// What a completed pause leaves on the screen. A pause that fails while waiting for input leaves
// the same text without the clear-screen sequence, so tests of that case spell out the shorter
// text.
std::string pause_screen() { return "\n" + std::string(kPauseLine) + "\n" + std::string(kClearScreen); }

// ---------------------------------------------------------------------------------------
// Number images

struct IntegerCase {
  int value;
  // A minimum, not a limit: 12345 in width 3 still gives all five digits, and zero or a negative
  // width simply means no padding. The sign takes up a column, so -12 in width 5 gets two blanks.
  int width;
  const char* image;
};

TEST(IntegerImage, RightAlignsAndNeverTruncates) {
  const IntegerCase cases[] = {
      {0, 5, "    0"},  {-12, 5, "  -12"},   {12345, 3, "12345"}, {7, 0, "7"},
      {7, -3, "7"},     {-32768, 6, "-32768"}, {32767, 5, "32767"}, {-1, 2, "-1"},
      {-1, 1, "-1"},    {100, 8, "     100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(integer_image(c.value, c.width), c.image) << c.value << " width " << c.width;
  }
}

struct RealCase {
  float value;
  int fore;
  int aft;
  const char* image;
};

TEST(RealImage, RoundsTheFloatsBinaryValueHalfAwayFromZero) {
  const RealCase cases[] = {
      // exact ties round away from zero (printf would give 2.2, 0.2, -0.2, 0.12)
      {2.25f, 1, 1, "2.3"},
      {0.25f, 1, 1, "0.3"},
      {-0.25f, 1, 1, "-0.3"},
      {0.125f, 1, 2, "0.13"},
      {-0.125f, 1, 2, "-0.13"},
      {2097152.25f, 1, 1, "2097152.3"},
      {-2097152.25f, 1, 1, "-2097152.3"},
      {0.75f, 1, 0, "0.8"},
      // not representable: the float lies below or above its decimal spelling
      {0.35f, 1, 1, "0.3"},   // 0.3499999940...
      {0.45f, 1, 1, "0.4"},   // 0.4499999880...
      {0.15f, 1, 1, "0.2"},   // 0.1500000059...
      {2.45f, 1, 1, "2.5"},   // 2.4500000476...
      {1.005f, 1, 2, "1.00"}, // 1.0049999952...
      {2.675f, 1, 2, "2.67"}, // 2.6749999523...
      {9.95f, 1, 1, "9.9"},   // 9.9499998092...
      // carries through every digit
      {9.96f, 1, 1, "10.0"},
      {999.96f, 1, 1, "1000.0"},
      {-99.97f, 1, 1, "-100.0"},
      // a negative value that rounds to zero keeps its sign; zero itself has none
      {-0.04f, 1, 1, "-0.0"},
      {-1.0e-45f, 1, 1, "-0.0"},
      {-0.0f, 1, 1, "0.0"},
      {0.0f, 1, 1, "0.0"},
      {1.0e-45f, 1, 1, "0.0"},
      // AFT 0 still gives one fraction digit
      {7.0f, 1, 0, "7.0"},
      {4194304.5f, 1, 0, "4194304.5"},
      // FORE counts the sign; a longer integer part is written in full
      {123.456f, 6, 1, "   123.5"},
      {-12.5f, 6, 1, "   -12.5"},
      {-12.5f, 6, 0, "   -12.5"},
      {0.5f, 6, 0, "     0.5"},
      {-0.01f, 6, 1, "    -0.0"},
      {1234567.0f, 6, 1, "1234567.0"},
      {-123456.0f, 6, 1, "-123456.0"},
      {12.0f, 0, 1, "12.0"},
      // the whole 32-bit range
      {std::numeric_limits<float>::max(), 6, 1, "340282346638528859811704183484516925440.0"},
      {-std::numeric_limits<float>::max(), 6, 1, "-340282346638528859811704183484516925440.0"},
  };
  for (const auto& c : cases) {
    // The failure text prints the float in hexadecimal form, because a short decimal spelling
    // could hide which side of a tie the stored value lies on.
    EXPECT_EQ(real_image(c.value, c.fore, c.aft, 0), c.image)
        << std::hexfloat << c.value << " fore " << c.fore << " aft " << c.aft;
  }
}

// Random floats of every size, against the image worked out digit by digit from the float's
// exact decimal expansion (which needs no more than 150 fraction digits).
TEST(RealImage, AgreesWithTheExactExpansionOnRandomFloats) {
  // Rounds on decimal text, so that it shares no floating-point rounding with a result under test.
  // For 9.96f with aft 1 the first dropped digit is 6, the kept digits "99" carry to "100", and
  // the point goes back one place from the right: "10.0".
  const auto expected = [](float value, int aft) {
    // The largest float has 39 integer digits, so with the point, 200 fraction digits and the
    // terminator the text stays well within the buffer.
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.200f", std::fabs(static_cast<double>(value)));
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    // The expansion is exact, so the first dropped digit alone decides: 5 or more means the
    // remainder is at least half a unit. Ties therefore go up in magnitude, which is away from
    // zero once the sign is back.
    const bool up = digits[point + 1 + static_cast<std::size_t>(aft)] >= '5';
    digits = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(aft));
    // Carries from the last kept digit to the left. Each 9 becomes 0 and passes the carry on, and
    // the first other digit absorbs it. If every digit was 9, a leading 1 is inserted.
    for (std::size_t k = digits.size(); up; --k) {
      if (k == 0) {
        digits.insert(0, "1");
        break;
      }
      if (digits[k - 1] != '9') {
        ++digits[k - 1];
        break;
      }
      digits[k - 1] = '0';
    }
    // Measured after the carry, since an inserted leading 1 makes the integer part one digit
    // longer.
    const std::size_t whole = digits.size() - static_cast<std::size_t>(aft);
    // The sign comes from the value and not from the rounded digits, so a small negative that
    // rounds to zero still gives "-0.0". Negative zero does not compare below zero and gets no
    // sign.
    return (value < 0.0f ? "-" : "") + digits.substr(0, whole) + "." + digits.substr(whole);
  };
  // The fixed seed makes a run repeatable, so a failing value turns up again at the same step.
  std::mt19937 random(20261220);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t word = bits(random);
    // Keeps the sign and the 23 fraction bits and replaces the exponent field with 110 to 169.
    // Less the bias of 127, that is 2^-17 to 2^42. Uniformly random words alone would mostly give
    // huge or tiny values, where few fraction digits matter.
    if (i % 2 == 0) word = (word & 0x807fffffu) | ((110u + word % 60u) << 23);  // near 1e-5 .. 1e13
    float value;
    // Copies the bit pattern; a numeric conversion would turn the word into a float of that
    // integer value instead.
    std::memcpy(&value, &word, sizeof value);
    // Untouched words can have an exponent field of all ones, meaning infinity or NaN. Those raise
    // a failure instead of giving an image and have a test of their own.
    if (!std::isfinite(value)) continue;
    // Cycles through 1, 2 and 3. Because the word kind alternates with period 2, both kinds meet
    // all three fraction lengths.
    const int aft = 1 + i % 3;
    ASSERT_EQ(real_image(value, 1, aft, 0), expected(value, aft)) << std::hexfloat << value << " aft " << aft;
  }
}

TEST(RealImage, OutsideTheRangeRaisesConstraintErrorAndWritesNothing) {
  const float outside[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
  for (float value : outside) {
    std::istringstream in;
    std::ostringstream screen, report;
    Console console(in, screen);
    console.set_report_file(&report);
    // With the copy on, the empty report below also shows that the range check comes before the
    // first character is written to either stream.
    console.set_report_echo(true);
    EXPECT_EQ(failure_of([&] { console.put_real(value, 6, 1, 0); }), FailureKind::CONSTRAINT_ERROR) << value;
    EXPECT_EQ(screen.str(), "");
    EXPECT_EQ(report.str(), "");
  }
}

// ---------------------------------------------------------------------------------------
// Strings

TEST(DotFill, LabelThenDotsToFiftyColumns) {
  // The label is 28 characters long, so 22 dots bring it to 50. Leaving out the length means the
  // whole label, while a shorter length cuts it before filling, as 5 does to leave "Total".
  const std::string label = "Total number of lines parsed";
  EXPECT_EQ(dot_fill(label, 28), label + std::string(22, '.'));
  EXPECT_EQ(dot_fill(label), label + std::string(22, '.'));
  EXPECT_EQ(dot_fill(label, 5), "Total" + std::string(45, '.'));
  EXPECT_EQ(dot_fill("", 0), std::string(50, '.'));
  const std::string fifty(50, 'L');
  EXPECT_EQ(dot_fill(fifty, 50), fifty);
}

TEST(DotFill, LengthPastFiftyOrPastTheLabelRaisesConstraintError) {
  const std::string long_label(60, 'L');
  // Two separate limits apply. Here 51 fits the 60-character label but exceeds the 50 columns; the
  // length 4 below fits the columns but exceeds "abc". Without a length, the label's own 60 is
  // checked.
  EXPECT_EQ(failure_of([&] { dot_fill(long_label, 51); }), FailureKind::CONSTRAINT_ERROR);
  EXPECT_EQ(failure_of([&] { dot_fill(long_label); }), FailureKind::CONSTRAINT_ERROR);
  EXPECT_EQ(failure_of([&] { dot_fill("abc", 4); }), FailureKind::CONSTRAINT_ERROR);
  EXPECT_EQ(failure_of([&] { dot_fill("abc", -1); }), FailureKind::CONSTRAINT_ERROR);
}

TEST(ToLower, ChangesOnlyLettersWithinTheLength) {
  // The characters @, [, ` and { sit directly beside the letter ranges in ASCII, so a range test
  // that is off by one would change one of them or the Z.
  std::string s = "TEST.ADA_Zz@[`{";
  to_lower(s, 4);
  EXPECT_EQ(s, "test.ADA_Zz@[`{");
  to_lower(s, static_cast<int>(s.size()));
  EXPECT_EQ(s, "test.ada_zz@[`{");
  // Exercises the character pointer overload. The C lies just past the length of 2 and must stay
  // upper-case.
  char buffer[] = "ABC";
  to_lower(buffer, 2);
  EXPECT_STREQ(buffer, "abC");
}

TEST(IndexOf, FirstPositionWithinTheLengthOrZero) {
  // Positions count from 1, which leaves 0 free to mean not found. The length is inclusive: the
  // dot at position 5 is missed with length 4 and found with length 5.
  EXPECT_EQ(index_of('.', "test.ada.bak", 12), 5);
  EXPECT_EQ(index_of('.', "test.ada", 4), 0);
  EXPECT_EQ(index_of('.', "test.ada", 5), 5);
  EXPECT_EQ(index_of('t', "test", 4), 1);
  EXPECT_EQ(index_of('x', "test", 0), 0);
}

// ---------------------------------------------------------------------------------------
// Writing and the report copy

struct WriteFixture : ::testing::Test {
  // The streams are declared before the console because it keeps references to them: members are
  // built in this order and destroyed in reverse. The report is not attached here, so each test
  // chooses when to do so.
  std::istringstream in;
  std::ostringstream screen, report;
  Console console{in, screen};

  /// Every write routine once, in one order.
  void write_everything() {
    console.put("a");
    console.put_line("b");
    console.put_line("");
    console.new_line();
    console.new_lines(2);
    // Zero and negative counts must add nothing; the expected texts have no line ends for these
    // two calls.
    console.new_lines(0);
    console.new_lines(-1);
    console.put_integer(-12, 5);
    console.put_real(2.25f, 6, 1, 0);
    console.report_new_line();
    console.report_new_lines(3);
    console.clear_screen();
    console.screen_put("notice");
  }
};

// The five line ends come from put_line("b"), the empty put_line, new_line and the two of
// new_lines(2). The report-only calls leave no trace here.
constexpr const char* kAllScreen = "ab\n\n\n\n\n  -12     2.3\x1b[2Jnotice";

TEST_F(WriteFixture, EchoOffWritesTheScreenOnly) {
  console.set_report_file(&report);
  write_everything();
  EXPECT_EQ(screen.str(), kAllScreen);
  EXPECT_EQ(report.str(), "");
}

TEST_F(WriteFixture, EchoOnCopiesEverythingButClearScreenAndScreenText) {
  console.set_report_file(&report);
  console.set_report_echo(true);
  write_everything();
  EXPECT_EQ(screen.str(), kAllScreen);
  // The four closing line ends are the report-only ones, 1 + 3, and stand where the screen has its
  // clear sequence and notice.
  EXPECT_EQ(report.str(), "ab\n\n\n\n\n  -12     2.3\n\n\n\n");
}

TEST_F(WriteFixture, EchoOnWithoutAReportFileDropsTheCopies) {
  console.set_report_echo(true);
  write_everything();
  EXPECT_EQ(screen.str(), kAllScreen);
  // Attaching the report late shows that earlier copies were dropped and not held back: only text
  // written from now on arrives.
  console.set_report_file(&report);
  console.put_line("late");
  EXPECT_EQ(report.str(), "late\n");
}

TEST_F(WriteFixture, EchoCanBeSwitchedOffForAMomentAndRestored) {
  console.set_report_file(&report);
  console.set_report_echo(true);
  console.put_line("one");
  console.set_report_echo(false);
  console.put_line("screen heading");
  // Report-only line ends obey the switch as well, so with the copy off these three go nowhere.
  console.report_new_lines(3);
  console.set_report_echo(true);
  console.put_line("two");
  EXPECT_EQ(screen.str(), "one\nscreen heading\ntwo\n");
  EXPECT_EQ(report.str(), "one\ntwo\n");
}

// ---------------------------------------------------------------------------------------
// Reading: the screen must be flushed before the console waits for input

/// A screen buffer that remembers what had been flushed.
class FlushRecordingBuf : public std::stringbuf {
 public:
  // The contents at the latest flush. It can lag behind str(), and that difference is how a test
  // tells text that was written from text that was also flushed.
  std::string flushed;

 protected:
  // Reached through the stream's flush. Returning 0 reports success, so the stream stays good.
  int sync() override {
    flushed = str();
    return 0;
  }
};

/// An input buffer that notes what the screen had flushed when the first read came.
class WatchingInputBuf : public std::streambuf {
 public:
  WatchingInputBuf(std::string text, const FlushRecordingBuf& screen) : text_(std::move(text)), screen_(screen) {}
  std::string flushed_at_first_read;
  bool read = false;

 protected:
  // No get area exists at first, so the first read must come here, which fixes the moment of the
  // snapshot. The whole text is then handed over at once, and a later call finds it used up and
  // reports the end. Empty text still takes the snapshot.
  int_type underflow() override {
    if (!read) {
      read = true;
      flushed_at_first_read = screen_.flushed;
      setg(text_.data(), text_.data(), text_.data() + text_.size());
    }
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  std::string text_;
  const FlushRecordingBuf& screen_;
};

TEST(ConsoleInput, PromptsAreFlushedBeforeTheConsoleWaits) {
  {
    FlushRecordingBuf screen_buf;
    std::ostream screen(&screen_buf);
    WatchingInputBuf input_buf("x", screen_buf);
    std::istream in(&input_buf);
    Console console(in, screen);
    console.pause();
    // The clear-screen sequence is absent because the snapshot dates from before the awaited
    // character was read.
    EXPECT_EQ(input_buf.flushed_at_first_read, "\n" + std::string(kPauseLine) + "\n");
  }
  {
    FlushRecordingBuf screen_buf;
    std::ostream screen(&screen_buf);
    WatchingInputBuf input_buf("12\n", screen_buf);
    std::istream in(&input_buf);
    Console console(in, screen);
    console.put("Answer:  ");
    EXPECT_EQ(console.get_integer(), 12);
    EXPECT_EQ(input_buf.flushed_at_first_read, "Answer:  ");
  }
  {
    FlushRecordingBuf screen_buf;
    std::ostream screen(&screen_buf);
    WatchingInputBuf input_buf("", screen_buf);
    std::istream in(&input_buf);
    Console console(in, screen);
    // With no tail name and no input, the dialogue prompts once and then fails, which is enough to
    // take the snapshot.
    EXPECT_EQ(failure_of([&] { console.get_file_name("", -1); }), FailureKind::END_ERROR);
    EXPECT_EQ(input_buf.flushed_at_first_read, kFileNamePrompt);
  }
}

TEST(ConsoleInput, ThePauseFlushesTheReportBeforeItWaits) {
  FlushRecordingBuf report_buf;
  std::ostream report(&report_buf);
  std::ostringstream screen;
  // The buffer being watched is the report's here, so the snapshot holds what had reached the
  // report file when the pause began to read.
  WatchingInputBuf input_buf("x", report_buf);
  std::istream in(&input_buf);
  Console console(in, screen);
  console.set_report_file(&report);
  console.set_report_echo(true);
  console.put_line("the first screen");
  console.set_report_echo(false);  // a heading kept out of the report: the file is flushed all the same
  console.pause();
  EXPECT_EQ(input_buf.flushed_at_first_read, "the first screen\n");
}

// ---------------------------------------------------------------------------------------
// Streams that cannot be written

/// A stream buffer whose writes fail: at once, or only when it is flushed.
class FailingBuf : public std::stringbuf {
 public:
  explicit FailingBuf(bool at_flush) : at_flush_(at_flush) {}

 protected:
  // Either refuses characters as they are written, or accepts them into the string and leaves the
  // loss to be noticed by sync, which fails in both modes.
  int_type overflow(int_type c) override { return at_flush_ ? std::stringbuf::overflow(c) : traits_type::eof(); }
  int sync() override { return -1; }

 private:
  bool at_flush_;
};

TEST(ConsoleOutputLost, AReportThatCannotBeWrittenEndsThePauseBeforeItsLine) {
  for (bool at_flush : {false, true}) {
    FailingBuf report_buf(at_flush);
    std::ostream report(&report_buf);
    std::istringstream in("x");
    std::ostringstream screen;
    Console console(in, screen);
    console.set_report_file(&report);
    console.set_report_echo(true);
    console.put_line("text");
    // The copy is off when the pause begins, so the failure has to come from flushing the attached
    // report and not from copying the pause line.
    console.set_report_echo(false);
    EXPECT_EQ(failure_of([&] { console.pause(); }), FailureKind::DEVICE_ERROR) << at_flush;
    EXPECT_EQ(screen.str(), "text\n") << "no pause line";
    EXPECT_EQ(in.tellg(), 0) << "nothing read";
  }
}

TEST(ConsoleOutputLost, AScreenThatCannotBeWrittenEndsEveryWaitBeforeItReads) {
  struct Wait {
    const char* what;
    std::function<void(Console&)> wait;
  };
  const Wait waits[] = {
      {"pause", [](Console& console) { console.pause(); }},
      {"number", [](Console& console) { console.get_integer(); }},
      {"file name", [](Console& console) { console.get_file_name("", -1); }},
  };
  for (bool at_flush : {false, true}) {
    for (const Wait& w : waits) {
      FailingBuf screen_buf(at_flush);
      std::ostream screen(&screen_buf);
      // This input would satisfy any of the three waits, so an unmoved read position means the
      // wait ended before reading and not for lack of an answer.
      std::istringstream in("12\nTEST.ADA\n");
      std::ostringstream report;
      Console console(in, screen);
      console.set_report_file(&report);
      // Writing to a lost screen raises nothing at this point, even when the buffer refuses the
      // characters at once. The loss surfaces when the following wait flushes the screen.
      console.put("question ");
      EXPECT_THROW(w.wait(console), ScreenLost) << w.what << " " << at_flush;
      EXPECT_EQ(in.tellg(), 0) << w.what << ": nothing read";
    }
  }
}

// ---------------------------------------------------------------------------------------
// PAUSE

TEST(Pause, TakesOneCharacterAndLeavesTheRestOfTheLine) {
  std::istringstream in("xy\n");
  std::ostringstream screen;
  Console console(in, screen);
  console.pause();  // ends with 'x'
  console.pause();  // ends at once with 'y'
  EXPECT_EQ(screen.str(), pause_screen() + pause_screen());
  // The line end is still unread after two pauses. A third skips it, finds no more input and
  // fails.
  EXPECT_EQ(in.peek(), '\n');
  // the one after that waits for new input; there is none
  EXPECT_EQ(failure_of([&] { console.pause(); }), FailureKind::END_ERROR);
}

TEST(Pause, LineAndPageEndsDoNotEndTheWait) {
  // Line feeds, carriage returns and form feeds are skipped, but a blank counts as a character, so
  // the wait ends just before the q.
  std::istringstream in("\n\r\n\f\n q");
  std::ostringstream screen;
  Console console(in, screen);
  console.pause();  // ends with the blank
  EXPECT_EQ(in.peek(), 'q');
  EXPECT_EQ(screen.str(), pause_screen());
}

TEST(Pause, EndOfInputRaisesEndErrorBeforeClearingTheScreen) {
  // Input holding only line ends behaves like empty input: they are skipped and the end is then
  // reached.
  for (const char* text : {"", "\n\n"}) {
    std::istringstream in(text);
    std::ostringstream screen, report;
    Console console(in, screen);
    console.set_report_file(&report);
    console.set_report_echo(true);
    EXPECT_EQ(failure_of([&] { console.pause(); }), FailureKind::END_ERROR);
    EXPECT_EQ(screen.str(), "\n" + std::string(kPauseLine) + "\n");
    EXPECT_EQ(report.str(), "") << "nothing of a pause reaches the report";
  }
}

// ---------------------------------------------------------------------------------------
// GET_INTEGER

struct IntegerReadCase {
  const char* input;
  int value;
  const char* rest;  // what stays in the input
};

TEST(GetInteger, ReadsOneSignedWholeNumberAndLeavesWhatStopsIt) {
  // Leading white space, line ends included, is skipped. One sign and a run of decimal digits
  // follow, and reading stops at the first other character, so "16#FF#" gives 16 and "1_000" gives
  // 1. Leading zeros do not count against the range.
  const IntegerReadCase cases[] = {
      {"42\n", 42, "\n"},
      {"  \t\n\r\n -17 rest", -17, " rest"},
      {"+5", 5, ""},
      {"007x", 7, "x"},
      {"12.5\n", 12, ".5\n"},
      {"1_000", 1, "_000"},
      {"16#FF#", 16, "#FF#"},
      {"32767\n", 32767, "\n"},
      {"-32768\n", -32768, "\n"},
      {"-0", 0, ""},
      {"000000000000000000000032767 ", 32767, " "},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream screen;
    Console console(in, screen);
    EXPECT_EQ(console.get_integer(), c.value) << c.input;
    // Reads the stream buffer directly, so blanks are kept and an end-of-file state left by the
    // number does not hide the remainder.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.rest) << c.input;
    EXPECT_EQ(screen.str(), "");
  }
}

TEST(GetInteger, OneLineAnswersTwoQuestions) {
  std::istringstream in("12 34\n");
  std::ostringstream screen;
  Console console(in, screen);
  EXPECT_EQ(console.get_integer(), 12);
  EXPECT_EQ(console.get_integer(), 34);
  // Only the line end is left after 34, and it is skipped as white space, so this counts as end of
  // input and not as bad data.
  EXPECT_EQ(failure_of([&] { console.get_integer(); }), FailureKind::END_ERROR);
}

struct IntegerFailureCase {
  const char* input;
  FailureKind kind;
};

TEST(GetInteger, EndDataAndRangeErrors) {
  // Input with nothing but white space is an end error. Once another character is seen, a missing
  // digit is a data error, even for a lone "+" at the very end. Well-formed numbers outside -32768
  // to 32767 are constraint errors, however long they are.
  const IntegerFailureCase cases[] = {
      {"", FailureKind::END_ERROR},
      {"  \n\t\n", FailureKind::END_ERROR},
      {"abc", FailureKind::DATA_ERROR},
      {"-x", FailureKind::DATA_ERROR},
      {"+", FailureKind::DATA_ERROR},
      {"- 5", FailureKind::DATA_ERROR},
      {".5", FailureKind::DATA_ERROR},
      {"32768", FailureKind::CONSTRAINT_ERROR},
      {"-32769", FailureKind::CONSTRAINT_ERROR},
      {"99999999999999999999999999", FailureKind::CONSTRAINT_ERROR},
      {"-99999999999999999999999999", FailureKind::CONSTRAINT_ERROR},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream screen;
    Console console(in, screen);
    EXPECT_EQ(failure_of([&] { console.get_integer(); }), c.kind) << c.input;
  }
}

TEST(GetInteger, AnOutOfRangeNumberLeavesTheInputWhole) {
  std::istringstream in("123456789012345678901234567890 7");
  std::ostringstream screen;
  Console console(in, screen);
  // All thirty digits are consumed before the failure is raised. If reading stopped at the digit
  // that overflows, the next call would return a piece of this number instead of 7.
  EXPECT_EQ(failure_of([&] { console.get_integer(); }), FailureKind::CONSTRAINT_ERROR);
  EXPECT_EQ(console.get_integer(), 7);
}

// ---------------------------------------------------------------------------------------
// FILE_EXISTS and GET_FILE_NAME, in a fresh directory of their own

class FileDialogue : public ::testing::Test {
 protected:
  // The change of directory must come before the files are made, because they and the names typed
  // in the tests are relative. The random name keeps separate runs apart.
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("console_test_" + std::to_string(random()) + std::to_string(random()));
    fs::create_directory(dir_);
    saved_ = fs::current_path();
    fs::current_path(dir_);
    make_file("TEST.ADA");
    make_file("Mixed.Ada");
    fs::create_directory("sub");
  }
  // Leaves the directory before deleting it, so the process is not left in a removed place. Errors
  // are ignored, since locked.ada exists in just one test and cleanup should not fail the others.
  void TearDown() override {
    fs::current_path(saved_);
    std::error_code ignored;
    fs::permissions(dir_ / "locked.ada", fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }
  static void make_file(const std::string& name) { std::ofstream(name) << "procedure P is begin null; end P;\n"; }

  /// Runs get_file_name(TAIL, LAST) on INPUT; the screen text goes to SCREEN.
  FileName dialogue(const std::string& input, const std::string& tail, int last) {
    // Replaces the input and clears any end-of-file state, so a test can hold several dialogues in
    // a row. The screen is not reset and keeps collecting, which is why later expectations include
    // the earlier prompts.
    in_.str(input);
    in_.clear();
    return console_.get_file_name(tail, last);
  }
  std::string screen() const { return screen_.str(); }
  Console& console() { return console_; }

 private:
  fs::path dir_, saved_;
  std::istringstream in_;
  std::ostringstream screen_;
  Console console_{in_, screen_};
};

const std::string kPrompt(kFileNamePrompt);
const std::string kRetry = std::string(kRetryMessage) + "\n";

TEST_F(FileDialogue, FileExistsTellsAMissingFileFromAnExistingOne) {
  EXPECT_TRUE(console().file_exists("TEST.ADA"));
  EXPECT_EQ(screen(), "");
  EXPECT_FALSE(console().file_exists("xx.ada"));
  EXPECT_EQ(screen(), kRetry);
}

TEST_F(FileDialogue, OnlyAMissingFileIsRetried) {
  // The names differ in kind but all count as missing: wrong letter case, a folder that does not
  // exist, a regular file used as a folder, and the empty name. The first relies on a
  // case-sensitive file system.
  for (const char* name : {"test.ada", "nodir/TEST.ADA", "TEST.ADA/x", ""}) {
    EXPECT_FALSE(console().file_exists(name)) << name;
  }
  // The explicit length of 10 keeps the NUL and the x in the string. A check that stopped at the
  // NUL would find the existing TEST.ADA.
  EXPECT_FALSE(console().file_exists(std::string("TEST.ADA\0x", 10))) << "a name with a NUL names no file";
  EXPECT_EQ(failure_of([&] { console().file_exists("sub"); }), FailureKind::USE_ERROR);
  EXPECT_EQ(failure_of([&] { console().file_exists("sub/"); }), FailureKind::USE_ERROR);
  // Five messages: four from the loop and one from the NUL name. The two directory checks raise
  // their failure without writing one.
  EXPECT_EQ(screen(), kRetry + kRetry + kRetry + kRetry + kRetry);
}

// What the child that gave up root found, as its exit status.
enum ChildResult { USE_ERROR_RAISED, OTHER_KIND, NO_FAILURE, SCREEN_WRITTEN, STILL_READABLE };

TEST_F(FileDialogue, AFileThatMayNotBeReadRaisesUseError) {
  make_file("locked.ada");
  fs::permissions("locked.ada", fs::perms::none);
  // The folder may be searched by anyone, so only the file's own permissions refuse it.
  fs::permissions(".", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // Root reads any file, so the check runs in a child that has given up root.
  const int status = lodestar::testing::exit_status_without_root([&] {
    // Confirms first that a plain open is refused, since otherwise the check below would say
    // nothing about permissions. The int conversion gives both returns the same type, which the
    // lambda's deduced return type needs.
    if (std::ifstream("locked.ada").is_open()) return int{STILL_READABLE};
    int result = NO_FAILURE;
    try {
      console().file_exists("locked.ada");
    } catch (const Failure& failure) {
      result = failure.kind() == FailureKind::USE_ERROR ? USE_ERROR_RAISED : OTHER_KIND;
    }
    // The screen is inspected inside the child, because only the exit status carries its findings
    // back.
    if (result == USE_ERROR_RAISED && !screen().empty()) result = SCREEN_WRITTEN;
    return result;
  });
  EXPECT_EQ(status, USE_ERROR_RAISED) << "1: another failure kind, 2: no failure, 3: a message on the screen, 4: the file "
                                         "could be read, 125: root could not be given up";
}

TEST_F(FileDialogue, ATailNameThatExistsIsKeptWithoutAPrompt) {
  // Just the first 8 characters of the tail count as the name, so the " /S" after it is ignored.
  // Empty input would raise END_ERROR if the dialogue tried to prompt.
  const FileName name = dialogue("", "TEST.ADA /S", 8);
  EXPECT_EQ(name.typed, "TEST.ADA");
  EXPECT_EQ(name.name, "test.ada");
  EXPECT_EQ(screen(), "");
}

TEST_F(FileDialogue, NoTailPromptsAtOnceAndAShortNameRepromptsSilently) {
  // The one-letter and empty lines bring only a new prompt, while xx.ada is long enough to be
  // looked up and adds the retry message. That makes four prompts and one message before TEST.ADA
  // is accepted.
  const FileName name = dialogue("a\n\nxx.ada\nTEST.ADA\n", "", -1);
  EXPECT_EQ(screen(), kPrompt + kPrompt + kPrompt + kRetry + kPrompt);
  EXPECT_EQ(name.typed, "TEST.ADA");
  EXPECT_EQ(name.name, "test.ada");
}

TEST_F(FileDialogue, TailNamesThatAreShortOrMissing) {
  // A one-character tail is treated as no name, so a plain prompt follows. The six-character tail
  // below is looked up first, so its retry message comes before the prompt.
  EXPECT_EQ(dialogue("TEST.ADA\n", "a", 1).name, "test.ada");
  EXPECT_EQ(screen(), kPrompt);
  EXPECT_EQ(dialogue("TEST.ADA\n", "xx.ada", 6).name, "test.ada");
  EXPECT_EQ(screen(), kPrompt + kRetry + kPrompt);
}

TEST_F(FileDialogue, TheNameIsCheckedAsTypedAndReturnedLowerCased) {
  // only "Mixed.Ada" exists: the lower-cased spelling names no file
  const FileName name = dialogue("mixed.ada\nMixed.Ada\n", "", 0);
  EXPECT_EQ(screen(), kPrompt + kRetry + kPrompt);
  EXPECT_EQ(name.typed, "Mixed.Ada");
  EXPECT_EQ(name.name, "mixed.ada");
}

TEST_F(FileDialogue, ALineOverTheBufferLeavesItsRestForTheNextRead) {
  // One read takes at most 132 characters. The row of q's fills it and names no file, and the
  // remainder of the same line then answers the second prompt.
  const FileName name = dialogue(std::string(132, 'q') + "TEST.ADA\n", "", 0);
  EXPECT_EQ(screen(), kPrompt + kRetry + kPrompt);
  EXPECT_EQ(name.typed, "TEST.ADA");
}

TEST_F(FileDialogue, ALineThatJustFillsTheBufferTakesItsLineEnd) {
  // Here the line end directly follows the 132nd character and has to be consumed with it. Left in
  // the input, it would read as an empty name and add a third prompt.
  const FileName name = dialogue(std::string(132, 'q') + "\nTEST.ADA\n", "", 0);
  EXPECT_EQ(screen(), kPrompt + kRetry + kPrompt);
  EXPECT_EQ(name.typed, "TEST.ADA");
}

TEST_F(FileDialogue, CarriageReturnLineEndsAndAFinalLineWithoutLineEnd) {
  // The carriage return must not become part of the name, or no file would match. A last line
  // without a line end still counts as a full answer.
  EXPECT_EQ(dialogue("TEST.ADA\r\n", "", 0).typed, "TEST.ADA");
  EXPECT_EQ(dialogue("TEST.ADA", "", 0).typed, "TEST.ADA");
}

TEST_F(FileDialogue, EndOfInputAtThePromptRaisesEndError) {
  EXPECT_EQ(failure_of([&] { dialogue("", "", -1); }), FailureKind::END_ERROR);
  // The short name and the missing file each lead to a new prompt, and the third prompt finds the
  // input at its end.
  EXPECT_EQ(failure_of([&] { dialogue("a\nxx.ada", "", -1); }), FailureKind::END_ERROR);
}

TEST_F(FileDialogue, ADirectoryEndsTheDialogueWithUseError) {
  // Unlike a missing file, a directory is not asked about again: the failure leaves the dialogue
  // although a good name follows in the input.
  EXPECT_EQ(failure_of([&] { dialogue("sub\nTEST.ADA\n", "", 0); }), FailureKind::USE_ERROR);
}

}  // namespace
}  // namespace lodestar
