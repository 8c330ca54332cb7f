#pragma once
// The console routines both programs share: prompts, pauses, the screen, numbers,
// and the optional copy of everything written into the report file.

#include <exception>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace lodestar {

/// The pause line written between screens.
inline constexpr std::string_view kPauseLine = "               --- Enter any letter to continue ---";
/// The prompt for the analyzer's source file name.
inline constexpr std::string_view kFileNamePrompt = "Input the name of the file you wish to analyze: ";
/// The message written when a typed file name names no file.
inline constexpr std::string_view kRetryMessage = "File does not exist. Reenter file name.";
/// The clear-screen control sequence (no line end follows it).
inline constexpr std::string_view kClearScreen = "\x1b[2J";
/// Width of a dot-filled label.
inline constexpr int kDotFillWidth = 50;
/// Capacity of the file-name buffer.
inline constexpr int kFileNameCapacity = 132;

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
class Console {
 public:
  /// A console reading INPUT and writing SCREEN; no report file, copy off.
  Console(std::istream& input, std::ostream& screen);

  /// Sets the report file that copies go to (null: not open; copies are then dropped).
  void set_report_file(std::ostream* report) { report_ = report; }
  /// The report file, or null.
  std::ostream* report_file() const { return report_; }
  /// Turns the copy into the report file on or off (REPORT_ECHO).
  void set_report_echo(bool on) { echo_ = on; }
  /// Whether the copy is on.
  bool report_echo() const { return echo_; }

  /// Writes S (screen, and report while the copy is on).
  void put(std::string_view s);
  /// Writes S and a line end.
  void put_line(std::string_view s);
  /// Writes one line end.
  void new_line();
  /// Writes N line ends (nothing for N <= 0).
  void new_lines(int n);
  /// Writes one line end to the report only (while the copy is on).
  void report_new_line();
  /// Writes N line ends to the report only (while the copy is on).
  void report_new_lines(int n);
  /// Writes VALUE right-aligned in a field of WIDTH.
  void put_integer(int value, int width);
  /// Writes VALUE as a fixed-point real image; raises CONSTRAINT_ERROR outside the 32-bit range.
  void put_real(float value, int fore, int aft, int exp);
  /// Writes the clear-screen sequence to the screen.
  void clear_screen();
  /// The pause between screens: the report file is flushed (DEVICE_ERROR when it could not
  /// be written), then the pause line, one character of input, clear screen.
  void pause();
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

/// The decimal image of VALUE preceded by blanks to WIDTH characters.
std::string integer_image(int value, int width);
/// The real image of VALUE (see Console::put_real); raises CONSTRAINT_ERROR outside the range.
std::string real_image(float value, int fore, int aft, int exp);
/// LABEL(1..LENGTH) followed by dots to 50 characters; CONSTRAINT_ERROR when LENGTH > 50.
std::string dot_fill(std::string_view label, int length);
/// LABEL followed by dots to 50 characters.
inline std::string dot_fill(std::string_view label) { return dot_fill(label, static_cast<int>(label.size())); }
/// Lower-cases 'A'..'Z' in S(1..LENGTH) in place.
void to_lower(std::string& s, int length);
/// Lower-cases 'A'..'Z' in the first LENGTH characters of S in place.
void to_lower(char* s, int length);
/// The 1-based position of the first C in S(1..LENGTH), or 0.
int index_of(char c, std::string_view s, int length);

}  // namespace lodestar
