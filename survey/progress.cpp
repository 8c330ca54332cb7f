#include "survey/progress.h"

#include <cstdio>

namespace lodestar::survey {

namespace {

/// Back to the start of the line, and the rest of the line erased after the text.
constexpr std::string_view kLineStart = "\r";
constexpr std::string_view kEraseToEnd = "\x1b[K";
constexpr auto kInterval = std::chrono::milliseconds(100);

}  // namespace

Progress::Progress(std::ostream& terminal)
    : terminal_(terminal), start_(std::chrono::steady_clock::now()), shown_(start_ - kInterval) {}

std::string Progress::text(long long done, long long total, long long failures, double seconds) {
  std::string line = std::to_string(done);
  if (total >= 0) line += " of " + std::to_string(total);
  line += (total >= 0 ? total : done) == 1 ? " file, " : " files, ";
  line += std::to_string(failures) + (failures == 1 ? " failure, " : " failures, ");
  char time[32];
  std::snprintf(time, sizeof time, "%.1f s", seconds);
  return line + time;
}

void Progress::update(long long done, long long failures, bool force) {
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - shown_ < kInterval) return;
  shown_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  terminal_ << kLineStart << "lodestar_survey: " << text(done, total_, failures, seconds) << kEraseToEnd << std::flush;
  showing_ = true;
}

void Progress::finish() {
  if (showing_) terminal_ << kLineStart << kEraseToEnd << std::flush;
  showing_ = false;
}

}  // namespace lodestar::survey
