// modern_check: reads each Ada source named on the command line as the revision given and
// prints one line per file: the path, a tab, then "ok", "only pragmas", "no unit" or the
// failure ("Incomplete <construct> at line number N"). With --figures it prints each
// file's figures instead, in the form of the fixtures' expectation files (tests/modern);
// with --time the bytes read and the seconds the analyses took.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/modern/modern_analysis.h"
#include "analyzer/modern/tally_figures.h"

namespace {

using namespace lodestar::modern;

std::string verdict(const ModernTally& tally) {
  switch (tally.outcome) {
    case Outcome::OK:
      return "ok";
    case Outcome::ONLY_PRAGMAS:
      return "only pragmas";
    case Outcome::NO_UNIT:
      return "no unit";
    default:
      return tally.failure_notice();
  }
}

bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  bytes = std::move(text).str();
  return true;
}

// One line in one write, so that the lines of checks run side by side into one pipe stay whole.
void put_line(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Revision revision = Revision::ADA_2022;
  bool timing = false;
  bool dump = false;
  int repeat = 1;
  std::vector<std::string> paths;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--revision" && k + 1 < argc) {
      const auto r = parse_revision(argv[++k]);
      if (!r || *r == Revision::ADA_83) {
        std::cerr << "modern_check: revision 95, 2005, 2012 or 2022\n";
        return 2;
      }
      revision = *r;
    } else if (arg == "--figures") {
      dump = true;
    } else if (arg == "--time") {
      timing = true;
    } else if (arg == "--repeat" && k + 1 < argc) {
      repeat = std::stoi(argv[++k]);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty()) {
    std::cerr << "usage: modern_check [--revision 95|2005|2012|2022] [--figures | --time [--repeat N]] FILE...\n";
    return 2;
  }
  if (timing) {
    std::vector<std::string> sources;
    std::size_t bytes = 0;
    for (const std::string& path : paths) {
      std::string text;
      if (read_file(path, text)) {
        bytes += text.size();
        sources.push_back(std::move(text));
      }
    }
    std::vector<double> seconds;
    for (int r = 0; r < repeat; ++r) {
      const auto start = std::chrono::steady_clock::now();
      std::int64_t lines = 0;
      for (const std::string& text : sources) lines += analyse_modern(text, revision).lines;
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (lines < 0) return 1;
    }
    for (const double s : seconds) {
      std::printf("%zu bytes in %.4f s: %.1f MB/s\n", bytes, s, static_cast<double>(bytes) / s / 1e6);
    }
    return 0;
  }
  int status = 0;
  for (const std::string& path : paths) {
    std::string text;
    if (!read_file(path, text)) {
      put_line(path + "\tcannot be read\n");
      status = 1;
      continue;
    }
    const ModernTally tally = analyse_modern(text, revision);
    put_line(dump ? tally_figures(tally) : path + '\t' + verdict(tally) + '\n');
  }
  return status;
}
