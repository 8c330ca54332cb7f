#pragma once
// Where the reports write: the few calls a report makes, from a piece of text to the pause
// between screens. The console is the one the programs use; the reports know only this.

#include <string_view>

namespace lodestar {

/// The output of the reports: the screen, with a copy into the report file while it is on.
class ReportOutput {
 public:
  /// An output in its first state.
  ReportOutput() = default;
  /// An output is used through a reference and never copied.
  ReportOutput(const ReportOutput&) = delete;
  /// Nor assigned.
  ReportOutput& operator=(const ReportOutput&) = delete;
  /// Nothing to release here.
  virtual ~ReportOutput() = default;

  /// Writes S (screen, and report while the copy is on).
  virtual void put(std::string_view s) = 0;
  /// Writes S and a line end.
  virtual void put_line(std::string_view s) = 0;
  /// Writes one line end.
  virtual void new_line() = 0;
  /// Writes N line ends (nothing for N <= 0).
  virtual void new_lines(int n) = 0;
  /// Writes one line end to the report only (while the copy is on).
  virtual void report_new_line() = 0;
  /// Writes N line ends to the report only (while the copy is on).
  virtual void report_new_lines(int n) = 0;
  /// Writes VALUE right-aligned in a field of WIDTH.
  virtual void put_integer(int value, int width) = 0;
  /// Writes VALUE as a fixed-point real image; raises CONSTRAINT_ERROR outside the 32-bit range.
  virtual void put_real(float value, int fore, int aft, int exp) = 0;
  /// Writes the clear-screen sequence to the screen.
  virtual void clear_screen() = 0;
  /// The pause between screens.
  virtual void pause() = 0;
  /// Turns the copy into the report file on or off.
  virtual void set_report_echo(bool on) = 0;
  /// Whether the copy is on.
  virtual bool report_echo() const = 0;
};

}  // namespace lodestar
