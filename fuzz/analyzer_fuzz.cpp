// Fuzz target: one whole lodestar_gauge run, with the report switch, on arbitrary bytes as
// the source file. The keyboard supplies pause letters. Every run must end normally (after
// the last report's pause) or with one of the program's failure messages, on the screen and
// in the report file alike; anything else aborts.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/driver/analysis_run.h"
#include "analyzer/scanner/source_reader.h"
#include "analyzer/scanner/token_scanner.h"
#include "analyzer/scanner/token_stream.h"
#include "common/console.h"
#include "common/failure.h"

namespace {

namespace fs = std::filesystem;

/// A keyboard that types the letter 'x' for a long time and then ends. The supply is far
/// more than the pauses of any run need, and finite, so that a prompt reached by mistake
/// ends with the end error instead of asking for ever.
class PauseLetters : public std::streambuf {
 public:
  explicit PauseLetters(long long letters) : left_(letters) { buffer_.fill('x'); }

 protected:
  int_type underflow() override {
    if (left_ <= 0) return traits_type::eof();
    const long long n = std::min<long long>(left_, static_cast<long long>(buffer_.size()));
    left_ -= n;
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::array<char, 4096> buffer_{};
  long long left_;
};

/// The working folder of this process: the source and the report file live there.
struct Workspace {
  fs::path dir;
  fs::path source;
  fs::path report;

  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "lodestar-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    dir = pattern;
    source = dir / "input.ada";
    report = dir / "input.rep";
  }
  ~Workspace() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

Workspace* workspace = nullptr;

void remove_workspace() {
  delete workspace;
  workspace = nullptr;
}

[[noreturn]] void fail(const char* what, const std::string& screen) {
  std::fprintf(stderr, "analyzer_fuzz: %s\n--- last screen bytes ---\n%s\n", what,
               screen.substr(screen.size() > 2000 ? screen.size() - 2000 : 0).c_str());
  std::abort();
}

/// The last line of TEXT without its line end, or "" when TEXT does not end a line.
std::string_view last_line(std::string_view text) {
  if (text.empty() || text.back() != '\n') return {};
  text.remove_suffix(1);
  const std::size_t start = text.rfind('\n');
  return start == std::string_view::npos ? text : text.substr(start + 1);
}

/// True when LINE is one of the run's failure messages.
bool is_failure_message(std::string_view line) {
  static constexpr std::string_view kNumbered[] = {
      "Status error occured at line ", "Mode error occured at line ",    "File name error occured at line ",
      "Use error occured at line ",    "Device error occured at line ",  "End error occured at line ",
      "Data error occured at line ",   "Layout error occured at line ",  "Constraint error occured at line ",
      "Numeric error occured at line ", "Storage error occured at line ", "Program error occured at line ",
  };
  if (line == "Parser error" || line == "Error occured" || line == "Tasking error occured") return true;
  for (std::string_view text : kNumbered) {
    if (line.substr(0, text.size()) != text) continue;
    const std::string_view number = line.substr(text.size());
    if (number.size() < 5) return false;
    std::size_t i = 0;
    while (i < number.size() && number[i] == ' ') ++i;
    if (i < number.size() && number[i] == '-') ++i;
    if (i == number.size()) return false;
    for (; i < number.size(); ++i)
      if (number[i] < '0' || number[i] > '9') return false;
    return true;
  }
  return false;
}

/// True when scanning BYTES alone, to the end, stops with a malformed-token failure: then
/// the message "Error occured" was owed to the scanner and to nothing else.
bool scanner_fails(const std::string& bytes) {
  std::istringstream file(bytes);
  lodestar::SourceReader reader(file);
  lodestar::TokenScanner scanner(reader);
  lodestar::TokenStream stream(reader, scanner);
  try {
    stream.start();
    while (stream.current().kind != lodestar::TokenKind::EOF_TOKEN) stream.advance();
  } catch (const lodestar::Failure& failure) {
    switch (failure.kind()) {
      case lodestar::FailureKind::ILLEGAL_IDENTIFIER:
      case lodestar::FailureKind::ILLEGAL_NUMERIC_LIT:
      case lodestar::FailureKind::ILLEGAL_STRING_LIT:
      case lodestar::FailureKind::ILLEGAL_CHARACTER:
        return true;
      default:
        return false;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  workspace = new Workspace;
  std::atexit(remove_workspace);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream source(workspace->source, std::ios::binary | std::ios::trunc);
    source << bytes;
  }

  PauseLetters letters(1LL << 20);
  std::istream keyboard(&letters);
  std::ostringstream screen_stream;
  const int status = lodestar::run_lodestar_gauge({workspace->source.string(), "/S"}, keyboard, screen_stream);
  const std::string screen = screen_stream.str();

  std::ifstream report_file(workspace->report, std::ios::binary);
  const std::string report((std::istreambuf_iterator<char>(report_file)), std::istreambuf_iterator<char>());

  if (screen.find(lodestar::kFileNamePrompt) != std::string::npos) fail("the run asked for a file name", screen);
  if (status == 0) {
    const std::string end = "\n" + std::string(lodestar::kPauseLine) + "\n" + std::string(lodestar::kClearScreen);
    if (screen.size() < end.size() || screen.compare(screen.size() - end.size(), end.size(), end) != 0)
      fail("a normal end that is not the last report's pause", screen);
  } else if (status == 1) {
    // The report file holds the message alone on its last line; on the screen it may
    // complete the line of the "Parsing" notice.
    const std::string_view message = last_line(report);
    if (!is_failure_message(message)) fail("status 1 without a failure message in the report file", screen);
    const std::string_view screen_line = last_line(screen);
    if (screen_line.size() < message.size() || screen_line.substr(screen_line.size() - message.size()) != message)
      fail("the screen does not end with the report file's failure message", screen);
    if (message == "Error occured" && !scanner_fails(bytes)) fail("\"Error occured\" with no scanner failure", screen);
  } else {
    fail("an exit status other than 0 or 1", screen);
  }
  return 0;
}
