// Speed of the analysis in-process, on generated Ada files of 1,000 to 10,000 lines, and
// the time to the numeric error on a 30,000-line file.
//
// "whole_run" is the whole program (banner, parse, six reports) with the screen going to
// a string stream and a letter for every pause; "token_stream" is the scanner and token
// stream alone over the same bytes held in memory, which tells how the time divides
// between reading the source and the parse with its name table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "analyzer/driver/analysis_run.h"
#include "analyzer/scanner/source_reader.h"
#include "analyzer/scanner/token_scanner.h"
#include "analyzer/scanner/token_stream.h"

namespace {

namespace fs = std::filesystem;

// A keyboard that answers every read with another letter.
class EndlessLetters : public std::streambuf {
 public:
  EndlessLetters() {
    letters_.assign(4096, 'x');
    setg(letters_.data(), letters_.data(), letters_.data() + letters_.size());
  }

 protected:
  int_type underflow() override {
    setg(letters_.data(), letters_.data(), letters_.data() + letters_.size());
    return traits_type::to_int_type('x');
  }

 private:
  std::string letters_;
};

struct Input {
  std::string name;     // file name in the generated folder
  bool overflows;       // ends with the numeric error instead of the reports
};

const Input kInputs[] = {
    {"plant_1000.ada", false},
    {"plant_5000.ada", false},
    {"plant_10000.ada", false},
    {"plant_30000.ada", true},
};

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The significant tokens of SOURCE, as the parser sees them.
long count_tokens(const std::string& source) {
  lodestar::SourceReader reader(source);
  lodestar::TokenScanner scanner(reader);
  lodestar::TokenStream stream(reader, scanner);
  stream.start();
  long tokens = 0;
  while (stream.current().kind != lodestar::TokenKind::EOF_TOKEN) {
    ++tokens;
    stream.advance();
  }
  return tokens;
}

// One whole program run on PATH; returns the exit status and leaves the screen in SCREEN.
int run_once(const fs::path& path, std::string& screen) {
  EndlessLetters letters;
  std::istream keyboard(&letters);
  std::ostringstream out;
  const int status = lodestar::run_lodestar_gauge({path.string()}, keyboard, out);
  screen = out.str();
  return status;
}

void whole_run(benchmark::State& state, fs::path path, bool overflows) {
  std::string screen;
  const int status = run_once(path, screen);
  const bool numeric_error = screen.find("Numeric error occured at line") != std::string::npos;
  if (overflows ? (status != 1 || !numeric_error) : (status != 0 || screen.find("Program Vocabulary") == std::string::npos)) {
    state.SkipWithError(("unexpected end of the run on " + path.filename().string()).c_str());
    return;
  }
  for (auto _ : state) {
    const int s = run_once(path, screen);
    benchmark::DoNotOptimize(s);
  }
  if (!overflows) {
    const std::string source = read_bytes(path);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(source.size()));
    state.counters["tokens"] = benchmark::Counter(static_cast<double>(count_tokens(source)) *
                                                      static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
  }
}

void token_stream(benchmark::State& state, fs::path path) {
  const std::string source = read_bytes(path);
  long tokens = 0;
  for (auto _ : state) {
    tokens = count_tokens(source);
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(source.size()));
  state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens) * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = LODESTAR_BENCH_INPUTS;
  for (const Input& input : kInputs) {
    const fs::path path = folder / input.name;
    const std::string stem = fs::path(input.name).stem().string();
    benchmark::RegisterBenchmark(("whole_run/" + stem).c_str(), whole_run, path, input.overflows)
        ->Unit(benchmark::kMillisecond);
    if (!input.overflows)
      benchmark::RegisterBenchmark(("token_stream/" + stem).c_str(), token_stream, path)
          ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
