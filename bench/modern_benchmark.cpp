// Speed of the Ada 95/2005/2012/2022 recogniser against the Ada 83 engine, in bytes per
// second on one core: the modern analysis over the GNAT runtime sources (Ada 2022) and the
// Ada 83 analysis over the generated benchmark sources of other seeds (ten files of 1,000
// lines and two of 5,000), every file held in memory and analysed in turn.
//
//   modern_benchmark [--benchmark_repetitions=N] [benchmark options]
//
// The runtime sources are found through gcc (-print-file-name=adainclude) or the
// LODESTAR_ADAINCLUDE variable; the generated sources come from the bench_inputs target.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/engine/analysis.h"
#include "analyzer/modern/modern_analysis.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

fs::path runtime_dir() {
  if (const char* dir = std::getenv("LODESTAR_ADAINCLUDE")) return dir;
  std::string out;
  if (FILE* p = popen("gcc -print-file-name=adainclude 2>/dev/null", "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::vector<std::string> runtime_sources() {
  std::vector<std::string> sources;
  const fs::path dir = runtime_dir();
  if (dir.empty() || !fs::is_directory(dir)) return sources;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".ads" || ext == ".adb") sources.push_back(read_bytes(entry.path()));
  }
  return sources;
}

std::vector<std::string> generated_sources() {
  std::vector<std::string> sources;
  const fs::path dir = LODESTAR_BENCH_INPUTS;
  for (int seed = 1; seed <= 10; ++seed) sources.push_back(read_bytes(dir / ("plant_1000_seed" + std::to_string(seed) + ".ada")));
  for (int seed = 1; seed <= 2; ++seed) sources.push_back(read_bytes(dir / ("plant_5000_seed" + std::to_string(seed) + ".ada")));
  return sources;
}

std::size_t total_bytes(const std::vector<std::string>& sources) {
  std::size_t n = 0;
  for (const std::string& s : sources) n += s.size();
  return n;
}

void modern_on_runtime(benchmark::State& state) {
  static const std::vector<std::string> sources = runtime_sources();
  if (sources.empty()) {
    state.SkipWithError("no GNAT runtime sources");
    return;
  }
  for (auto _ : state) {
    for (const std::string& s : sources) {
      const auto tally = lodestar::modern::analyse_modern(s, lodestar::modern::Revision::ADA_2022);
      benchmark::DoNotOptimize(tally.lines);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total_bytes(sources)));
}
BENCHMARK(modern_on_runtime)->Unit(benchmark::kMillisecond);

void ada83_on_generated(benchmark::State& state) {
  static const std::vector<std::string> sources = generated_sources();
  for (auto _ : state) {
    for (const std::string& s : sources) {
      const auto result = lodestar::analyse_bytes(s);
      benchmark::DoNotOptimize(result.lines);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total_bytes(sources)));
}
BENCHMARK(ada83_on_generated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
