#pragma once
// The console routines both programs share: prompts, pauses, the screen, numbers,
// and the optional copy of everything written into the report file.

#include <exception>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "common/limits.h"
#include "common/number_images.h"
#include "common/report_output.h"

namespace lodestar {

/// The pause line written between screens.
inline constexpr std::string_view kPauseLine = "               --- Enter any letter to continue ---";
/// The prompt for the analyzer's source file name.
inline constexpr std::string_view kFileNamePrompt = "Input the name of the file you wish to analyze: ";
/// The message written when a typed file name names no file.
inline constexpr std::string_view kRetryMessage = "File does not exist. Reenter file name.";
/// The clear-screen control sequence (no line end follows it).
inline constexpr std::string_view kClearScreen = "\x1b[2J";

/// A file name accepted by Console::get_file_name.
struct FileName {
  std::string typed;  ///< the name exactly as typed (used to open the file)
  std::string name;   ///< the same name lower-cased (shown in notices, used for the report name)
};

/// Raised when the screen could not be written: nothing more can be shown, so the run ends
/// without a failure message and the program says why on standard error.
class ScreenLost : public std::exception {
 public:
  /// What happened, for diagnostics.
  const char* what() const noexcept override { return "the screen could not be written"; }
};

/// Screen, keyboard and report copy of one program run. Streams are injected, so tests
/// drive it with string streams.
class Console final : public ReportOutput {
 public:
  /// A console reading INPUT and writing SCREEN; no report file, copy off.
  Console(std::istream& input, std::ostream& screen);

  /// Sets the report file that copies go to (null: not open; copies are then dropped).
  void set_report_file(std::ostream* report) { report_ = report; }
  /// The report file, or null.
  std::ostream* report_file() const { return report_; }
  /// Turns the copy into the report file on or off (REPORT_ECHO).
  void set_report_echo(bool on) override { echo_ = on; }
  /// Whether the copy is on.
  bool report_echo() const override { return echo_; }

  /// Writes S (screen, and report while the copy is on).
  void put(std::string_view s) override;
  /// Writes S and a line end.
  void put_line(std::string_view s) override;
  /// Writes one line end.
  void new_line() override;
  /// Writes N line ends (nothing for N <= 0).
  void new_lines(int n) override;
  /// Writes one line end to the report only (while the copy is on).
  void report_new_line() override;
  /// Writes N line ends to the report only (while the copy is on).
  void report_new_lines(int n) override;
  /// Writes VALUE right-aligned in a field of WIDTH.
  void put_integer(int value, int width) override;
  /// Writes VALUE as a fixed-point real image; raises CONSTRAINT_ERROR outside the 32-bit range.
  void put_real(float value, int fore, int aft, int exp) override;
  /// Writes the clear-screen sequence to the screen.
  void clear_screen() override;
  /// The pause between screens: the report file is flushed (DEVICE_ERROR when it could not
  /// be written), then the pause line, one character of input, clear screen.
  void pause() override;
  /// Flushes the report file, if there is one; raises DEVICE_ERROR when any of it could not
  /// be written, now or before.
  void flush_report();
  /// Flushes the screen; raises ScreenLost when any of it could not be written.
  void flush_screen();
  /// Writes S to the screen only, never to the report (prompts, notices).
  void screen_put(std::string_view s);

  /// Reads one whole number in free format, after flushing the screen; END_ERROR, DATA_ERROR
  /// or CONSTRAINT_ERROR.
  int get_integer();
  /// True if NAME opens as a readable file; false with the retry message if it does not
  /// exist; any other failure (a directory, no permission) raises USE_ERROR.
  bool file_exists(const std::string& name);
  /// Keeps TAIL_NAME(1..LAST) if it has two or more characters and exists, otherwise
  /// prompts until such a name is typed.
  FileName get_file_name(const std::string& tail_name, int last);

  /// The input stream.
  std::istream& input() { return in_; }
  /// The screen stream.
  std::ostream& screen() { return screen_; }

 private:
  void write(std::string_view s);
  std::string read_name_line();
  std::istream& in_;
  std::ostream& screen_;
  std::ostream* report_ = nullptr;
  bool echo_ = false;
};

/// Lower-cases 'A'..'Z' in S(1..LENGTH) in place.
void to_lower(std::string& s, int length);
/// Lower-cases 'A'..'Z' in the first LENGTH characters of S in place.
void to_lower(char* s, int length);
/// The 1-based position of the first C in S(1..LENGTH), or 0.
int index_of(char c, std::string_view s, int length);

}  // namespace lodestar
