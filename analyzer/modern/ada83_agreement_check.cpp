// Every Ada 83 source of the repository that the Ada 83 engine reads without a failure, and
// that uses no later reserved word as an identifier, gets exactly the same raw counts from
// the Ada 2022 recogniser: lines, comment lines, operators, constructs, nesting peaks, the
// name table with kinds and references, and whether a unit was recognised; and through the
// engine, read as Ada 2022, the same figures of every report: the same counts, and Halstead's
// reals, computed in double precision there, equal to the 32-bit ones within their precision.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/engine/analysis.h"
#include "analyzer/modern/modern_analysis.h"
#include "analyzer/modern/modern_elements.h"
#include "analyzer/modern/modern_scanner.h"

namespace lodestar::modern {
namespace {

namespace fs = std::filesystem;

fs::path source_dir() {
  const char* dir = std::getenv("LODESTAR_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::current_path();
}

std::vector<fs::path> ada83_sources() {
  std::vector<fs::path> files;
  const fs::path root = source_dir();
  for (const char* top : {"examples", "tests", "analyzer"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string path = entry.path().generic_string();
      const std::string ext = entry.path().extension().string();
      if (ext != ".ada" && ext != ".adb" && ext != ".ads") continue;
      if (path.find("/tests/modern/") != std::string::npos) continue;
      files.push_back(entry.path());
    }
  }
  // More sources from elsewhere (the generated benchmark tree, say) when asked for.
  if (const char* extra = std::getenv("LODESTAR_MORE_ADA83")) {
    for (const auto& entry : fs::recursive_directory_iterator(extra)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".ada" || ext == ".adb" || ext == ".ads")) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string read_bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

// True when a word reserved after Ada 83 stands in the source (there it is an identifier).
bool uses_later_reserved_word(std::string_view bytes) {
  for (const ModernToken& t : scan_source(bytes, Revision::ADA_2022).tokens) {
    if (t.element >= element::kAbstract && t.element <= element::kParallel) return true;
  }
  return false;
}

// Small sources on the edges of the line and comment rules.
const char* const kEdgeSources[] = {
    "procedure P is begin null; end P;",
    "procedure P is begin null; end P;\n\n\n",
    "procedure P is begin null; end P;\r\n\r\n",
    "procedure P is begin null; end P;\n\x1a",
    "procedure P is begin null; end P;\n\x1a more\n",
    "procedure P is begin null; end P; \x1a more",
    "procedure P is\f dropped\nbegin null; end P;\n",
    "-- a\n--\n-- ==\nprocedure P is begin null; end P; -- 1\n-- after\n",
    "",
    "-- only a comment\n",
};

TEST(Ada83Agreement, SameRawCountsAsTheAda83Engine) {
  int compared = 0;
  std::vector<std::pair<std::string, std::string>> sources;
  for (const char* edge : kEdgeSources) sources.emplace_back(testing::PrintToString(std::string(edge)), edge);
  for (const fs::path& path : ada83_sources()) sources.emplace_back(path.string(), read_bytes(path));
  for (const auto& [path, bytes] : sources) {
    const AnalysisResult old = analyse_bytes(bytes);
    if (old.failure || uses_later_reserved_word(bytes)) continue;
    SCOPED_TRACE(path);
    const ModernTally now = analyse_modern(bytes, Revision::ADA_2022);
    ++compared;
    EXPECT_EQ(now.compilable, old.compilable);
    EXPECT_EQ(now.lines, old.lines);
    EXPECT_EQ(now.comment_lines, old.comment_lines);
    const MetricStore& s = old.store;
    for (int code = kFirstOperator; code <= kLastOperator; ++code) {
      EXPECT_EQ(now.store.operator_count(code), s.operator_count(code)) << "operator " << code;
    }
    for (int k = 0; k < kConstructKinds; ++k) {
      const auto kind = static_cast<ConstructKind>(k);
      EXPECT_EQ(now.store.construct_count(kind), s.construct_count(kind)) << "construct " << k;
    }
    EXPECT_EQ(now.store.max_nesting_level(), s.max_nesting_level());
    EXPECT_EQ(now.store.max_nesting_line(), s.max_nesting_line());
    for (int depth = 1; depth <= kMaxPeakDepth; ++depth) {
      EXPECT_EQ(now.store.peak_count(depth), s.peak_count(depth)) << "depth " << depth;
    }
    ASSERT_EQ(static_cast<int>(now.store.names().size()), s.name_count());
    for (int k = 0; k < s.name_count(); ++k) {
      const ModernName& n = now.store.names()[static_cast<std::size_t>(k)];
      EXPECT_EQ(n.text, s.name(k).text) << "name " << k;
      EXPECT_EQ(n.kind, s.name(k).kind) << n.text;
      EXPECT_EQ(n.references, s.name(k).references.value()) << n.text;
    }
    if (old.compilable) {
      EXPECT_EQ(now.store.repeated_references(), s.repeated_references());
      EXPECT_EQ(now.store.distinct_operators(), s.distinct_operators());
      EXPECT_EQ(now.store.total_operators(), s.total_operators());
    }
  }
  EXPECT_GT(compared, 10);
}

// VALUE in double precision is the 32-bit NARROW within the 32-bit logarithm's precision,
// relative to SCALE (the size of the terms it was computed from: a difference of two large
// terms keeps their error, not its own size's).
void expect_near(double value, float narrow, const char* what, double scale = 0) {
  EXPECT_NEAR(value, narrow, 1e-5 * std::max({1.0, std::fabs(value), scale})) << what;
}

TEST(Ada83Agreement, SameFiguresThroughTheEngineAsAda2022) {
  int compared = 0;
  for (const fs::path& path : ada83_sources()) {
    const std::string bytes = read_bytes(path);
    const AnalysisResult old = analyse_bytes(bytes, path.string());
    if (old.failure || uses_later_reserved_word(bytes)) continue;
    SCOPED_TRACE(path.string());
    const AnalysisResult now = analyse_bytes(bytes, path.string(), AnalysisOptions{AdaRevision::ADA_2022, false});
    ++compared;
    ASSERT_FALSE(now.failure) << now.failure->text;
    EXPECT_EQ(now.compilable, old.compilable);
    EXPECT_FALSE(now.only_pragmas);
    EXPECT_EQ(now.lines, old.lines);
    EXPECT_EQ(now.comment_lines, old.comment_lines);
    const ReportFigures& n = now.figures;
    const ReportFigures& o = old.figures;
    ASSERT_TRUE(n.comments && n.nesting && n.operators && n.names && n.halstead);
    EXPECT_EQ(n.comments->lines, o.comments->lines);
    EXPECT_EQ(n.comments->comment_lines, o.comments->comment_lines);
    EXPECT_EQ(n.comments->percent, o.comments->percent);
    EXPECT_EQ(n.comments->band, o.comments->band);
    EXPECT_EQ(n.nesting->constructs, o.nesting->constructs);
    EXPECT_EQ(n.nesting->max_level, o.nesting->max_level);
    EXPECT_EQ(n.nesting->max_level_line, o.nesting->max_level_line);
    EXPECT_EQ(n.nesting->peaks, o.nesting->peaks);
    EXPECT_EQ(n.operators->counts, o.operators->counts);
    EXPECT_EQ(n.operators->distinct, o.operators->distinct);
    EXPECT_EQ(n.operators->occurrences, o.operators->occurrences);
    ASSERT_EQ(n.names->inventory.size(), o.names->inventory.size());
    for (std::size_t k = 0; k < n.names->inventory.size(); ++k) {
      EXPECT_EQ(n.names->inventory[k].name, o.names->inventory[k].name);
      EXPECT_EQ(n.names->inventory[k].kind, o.names->inventory[k].kind);
      EXPECT_EQ(n.names->inventory[k].references, o.names->inventory[k].references);
    }
    EXPECT_EQ(n.names->operands, o.names->operands);
    EXPECT_EQ(n.names->operand_occurrences, o.names->operand_occurrences);
    const HalsteadValues& nv = n.halstead->values;
    const HalsteadValues& ov = o.halstead->values;
    EXPECT_EQ(nv.distinct_operators, ov.distinct_operators);
    EXPECT_EQ(nv.distinct_operands, ov.distinct_operands);
    EXPECT_EQ(nv.operator_occurrences, ov.operator_occurrences);
    EXPECT_EQ(nv.operand_occurrences, ov.operand_occurrences);
    EXPECT_EQ(nv.vocabulary, ov.vocabulary);
    EXPECT_EQ(nv.length, ov.length);
    const HalsteadReals& r = n.halstead->reals;
    expect_near(r.theoretical_length, ov.theoretical_length, "theoretical length");
    expect_near(r.difference, ov.difference, "difference", r.theoretical_length);
    expect_near(r.disparity, ov.disparity, "disparity", r.theoretical_length / static_cast<double>(std::max<std::int64_t>(now.lines, 1)));
    expect_near(r.volume, ov.volume, "volume");
    expect_near(r.level, ov.level, "level");
    expect_near(r.difficulty, ov.difficulty, "difficulty");
    expect_near(r.effort, ov.effort, "effort");
    EXPECT_EQ(n.halstead->band, o.halstead->band);
  }
  EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace lodestar::modern
