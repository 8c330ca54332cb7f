#include "survey/progress.h"

#include <cstdio>

#include "survey/text_cleaning.h"

namespace lodestar::survey {

namespace {

/// Back to the start of the line, and the rest of the line erased after the text.
constexpr std::string_view kLineStart = "\r";
constexpr std::string_view kEraseToEnd = "\x1b[K";
constexpr std::string_view kLinePrefix = "lodestar_survey: ";
constexpr std::string_view kPathSeparator = "; ";
/// What stands for the start cut off a path.
constexpr std::string_view kCut = "...";
constexpr auto kInterval = std::chrono::milliseconds(100);

/// The first COLUMNS characters of TEXT (valid UTF-8).
std::string first_characters(std::string_view text, std::size_t columns) {
  std::size_t seen = 0, end = 0;
  for (; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    if (seen == columns) break;
    ++seen;
  }
  return std::string(text.substr(0, end));
}

/// The last COLUMNS characters of TEXT (valid UTF-8).
std::string_view last_characters(std::string_view text, std::size_t columns) {
  std::size_t start = text.size(), seen = 0;
  while (start > 0 && seen < columns) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) ++seen;
  }
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return text.substr(start);
}

}  // namespace

Progress::Progress(std::ostream& terminal, std::function<int()> columns)
    : terminal_(terminal), columns_(std::move(columns)), start_(std::chrono::steady_clock::now()) {
  timer_ = std::thread([this] { tick(); });
}

Progress::~Progress() { finish(); }

std::string Progress::text(long long done, long long total, long long failures, double seconds) {
  std::string line = std::to_string(done);
  if (total >= 0) line += " of " + std::to_string(total);
  line += (total >= 0 ? total : done) == 1 ? " file, " : " files, ";
  line += std::to_string(failures) + (failures == 1 ? " failure, " : " failures, ");
  char time[32];
  std::snprintf(time, sizeof time, "%.1f s", seconds);
  return line + time;
}

std::string Progress::fitted(std::string_view counts, std::string_view path, int columns) {
  const std::size_t room = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
  std::string line = std::string(kLinePrefix) + std::string(counts);
  const std::string shown = table_text(path);
  if (!shown.empty()) {
    const std::size_t used = text_width(line) + kPathSeparator.size();
    const std::size_t width = text_width(shown);
    if (used + width <= room) {
      line += std::string(kPathSeparator) + shown;
    } else if (used + kCut.size() < room) {
      line += std::string(kPathSeparator) + std::string(kCut) + std::string(last_characters(shown, room - used - kCut.size()));
    }
  }
  return text_width(line) <= room ? line : first_characters(line, room);
}

void Progress::update(long long done, long long failures, std::string_view last_path, bool force) {
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    done_ = done;
    failures_ = failures;
    last_path_.assign(last_path);
    first = !drawn_;
    if (first) wake_.notify_one();
  }
  // The first update is drawn at once, so that even a run over before the timer wakes shows
  // its line; the timer redraws it from then on.
  if (force || first) draw();
}

// Redraws the line every tenth of a second once there is something to show.
void Progress::tick() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (done_ >= 0) {
      lock.unlock();
      draw();
      lock.lock();
    }
    if (drawn_) wake_.wait_for(lock, kInterval, [this] { return stopping_; });
    else wake_.wait(lock, [this] { return stopping_ || done_ >= 0; });
  }
}

void Progress::draw() {
  const std::lock_guard drawing(draw_mutex_);
  std::string counts, path;
  {
    const std::lock_guard lock(mutex_);
    drawn_ = true;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    counts = text(done_, total_, failures_, seconds);
    path = last_path_;
  }
  terminal_ << kLineStart << fitted(counts, path, columns_()) << kEraseToEnd << std::flush;
}

void Progress::finish() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    wake_.notify_one();
  }
  timer_.join();
  const std::lock_guard drawing(draw_mutex_);
  const std::lock_guard lock(mutex_);
  if (drawn_) terminal_ << kLineStart << kEraseToEnd << std::flush;
}

}  // namespace lodestar::survey
