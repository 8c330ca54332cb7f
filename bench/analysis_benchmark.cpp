// Speed of the analysis in-process, on generated Ada files of 1,000 to 10,000 lines, and
// the time to the numeric error on a 30,000-line file.
//
// "whole_run" is the whole program (banner, parse, six reports) with the screen going to
// a string stream and a letter for every pause; "token_stream" is the scanner and token
// stream alone over the same bytes held in memory, which tells how the time divides
// between reading the source and the parse with its name table.
//
// Each of these analyses one file again and again. A file of 1,000 lines is small enough
// for the processor to learn the way through it, branch by branch, which a file ten times
// larger is not; the "_distinct" benchmarks analyse a different file of the same size
// each time (ten of 1,000 lines, two of 5,000, as many bytes as the 10,000-line file), as
// a survey of a code base does, so that their figures compare the cost of the bytes alone.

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
  int lines;            // of each file
  bool overflows;       // ends with the numeric error instead of the reports
  int distinct;         // files in other seeds for the "_distinct" benchmarks (0: none)
};

const Input kInputs[] = {
    {1000, false, 10},
    {5000, false, 2},
    {10000, false, 1},
    {30000, true, 0},
};

// The file of LINES lines in the default seed (SEED 0) or in seed SEED.
fs::path input_path(int lines, int seed) {
  const std::string name = "plant_" + std::to_string(lines) + (seed == 0 ? "" : "_seed" + std::to_string(seed)) + ".ada";
  return fs::path(LODESTAR_BENCH_INPUTS) / name;
}

// The files the "_distinct" benchmarks go round: the other seeds, or the default file
// alone for the largest size.
std::vector<fs::path> distinct_paths(const Input& input) {
  std::vector<fs::path> paths;
  if (input.distinct == 1) paths.push_back(input_path(input.lines, 0));
  else for (int seed = 1; seed <= input.distinct; ++seed) paths.push_back(input_path(input.lines, seed));
  return paths;
}

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The significant tokens of SOURCE, as the parser sees them; the bytes are read in place.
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

// True when the run on PATH ended as it should: its reports, or the numeric error.
bool ends_as_expected(benchmark::State& state, const fs::path& path, bool overflows) {
  std::string screen;
  const int status = run_once(path, screen);
  const bool numeric_error = screen.find("Numeric error occured at line") != std::string::npos;
  if (overflows ? (status == 1 && numeric_error) : (status == 0 && screen.find("Program Vocabulary") != std::string::npos))
    return true;
  state.SkipWithError(("unexpected end of the run on " + path.filename().string()).c_str());
  return false;
}

// The bytes and the significant tokens of the sources the iterations went through.
void count_rates(benchmark::State& state, const std::vector<std::string>& sources) {
  std::vector<double> tokens;
  for (const std::string& source : sources) tokens.push_back(static_cast<double>(count_tokens(source)));
  double bytes = 0;
  double all_tokens = 0;
  for (std::int64_t k = 0; k < state.iterations(); ++k) {
    const std::size_t which = static_cast<std::size_t>(k) % sources.size();
    bytes += static_cast<double>(sources[which].size());
    all_tokens += tokens[which];
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["tokens"] = benchmark::Counter(all_tokens, benchmark::Counter::kIsRate);
}

void whole_run(benchmark::State& state, std::vector<fs::path> paths, bool overflows) {
  for (const fs::path& path : paths)
    if (!ends_as_expected(state, path, overflows)) return;
  std::string screen;
  std::size_t k = 0;
  for (auto _ : state) {
    const int s = run_once(paths[k++ % paths.size()], screen);
    benchmark::DoNotOptimize(s);
  }
  if (overflows) return;
  std::vector<std::string> sources;
  for (const fs::path& path : paths) sources.push_back(read_bytes(path));
  count_rates(state, sources);
}

void token_stream(benchmark::State& state, std::vector<fs::path> paths) {
  std::vector<std::string> sources;
  for (const fs::path& path : paths) sources.push_back(read_bytes(path));
  std::size_t k = 0;
  for (auto _ : state) {
    const long tokens = count_tokens(sources[k++ % sources.size()]);
    benchmark::DoNotOptimize(tokens);
  }
  count_rates(state, sources);
}

}  // namespace

int main(int argc, char** argv) {
  for (const Input& input : kInputs) {
    const std::string stem = "plant_" + std::to_string(input.lines);
    const std::vector<fs::path> one{input_path(input.lines, 0)};
    benchmark::RegisterBenchmark(("whole_run/" + stem).c_str(), whole_run, one, input.overflows)
        ->Unit(benchmark::kMillisecond);
    if (input.overflows) continue;
    benchmark::RegisterBenchmark(("token_stream/" + stem).c_str(), token_stream, one)->Unit(benchmark::kMillisecond);
    const std::vector<fs::path> distinct = distinct_paths(input);
    benchmark::RegisterBenchmark(("whole_run_distinct/" + stem).c_str(), whole_run, distinct, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("token_stream_distinct/" + stem).c_str(), token_stream, distinct)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
