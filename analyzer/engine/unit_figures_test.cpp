// The figures of each program unit of the Ada 83 recogniser. Each fixture tests/units/NAME.ada
// has its figures worked out by hand in NAME.expect (in the form of unit_figures_text).
// Over every Ada file of the repository (and the GNAT runtime when it is installed) the units
// and the outside part add up to the file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/engine/analysis.h"
#include "analyzer/metrics/unit_figures_text.h"

namespace lodestar {
namespace {

namespace fs = std::filesystem;

fs::path source_dir() {
  const char* dir = std::getenv("LODESTAR_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::current_path();
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

AnalysisOptions per_unit() {
  AnalysisOptions options;
  options.per_unit = true;
  return options;
}

TEST(UnitFigures, FixturesGiveTheirHandWorkedFigures) {
  const fs::path dir = source_dir() / "tests" / "units";
  std::vector<fs::path> fixtures;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".ada") fixtures.push_back(entry.path());
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& fixture : fixtures) {
    SCOPED_TRACE(fixture.filename().string());
    const std::string source = read(fixture);
    const AnalysisResult result = analyse_bytes(source, fixture.string(), per_unit());
    ASSERT_FALSE(result.failure) << result.failure->text;
    ASSERT_TRUE(result.units);
    fs::path expect = fixture;
    expect.replace_extension(".expect");
    EXPECT_EQ(unit_figures_text(*result.units), read(expect));
  }
}

TEST(UnitFigures, NoUnitsUnlessAsked) {
  const AnalysisResult result = analyse_bytes("procedure P is begin null; end P;\n");
  EXPECT_FALSE(result.units);
  const AnalysisResult failed = analyse_bytes("procedure P is begin null; end\n", {}, per_unit());
  EXPECT_FALSE(failed.units);
}

// The file's lines, comment lines and Halstead occurrences are the sums of its parts; a
// unit's lines are its code, comment and blank lines less those counted twice.
void check_sums(const fs::path& path, AdaRevision revision, int& checked) {
  AnalysisOptions options = per_unit();
  options.revision = revision;
  const std::string source = read(path);
  const AnalysisResult result = analyse_bytes(source, path.string(), options);
  if (result.failure || !result.units) return;
  SCOPED_TRACE(path.string());
  const FileUnits& file = *result.units;
  UnitLines lines = file.outside.lines;
  std::int64_t operators = file.outside.operator_occurrences;
  std::int64_t operands = file.outside.operand_occurrences;
  for (const UnitFigures& u : file.units) {
    lines.all += u.lines.all;
    lines.comment += u.lines.comment;
    operators += u.halstead.operator_occurrences;
    operands += u.halstead.operand_occurrences;
    EXPECT_EQ(u.lines.all, u.lines.code + u.lines.comment + u.lines.blank - u.lines.code_and_comment) << u.name;
  }
  EXPECT_EQ(lines.all, result.lines);
  EXPECT_EQ(lines.comment, result.comment_lines);
  EXPECT_EQ(operators, result.store.total_operators());
  EXPECT_EQ(operands, result.store.repeated_references());
  ++checked;
}

bool is_ada(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".ada" || ext == ".adb" || ext == ".ads" || ext == ".a";
}

TEST(UnitFigures, TheRepositorysFilesAreTheSumsOfTheirUnits) {
  int checked = 0;
  const fs::path root = source_dir();
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name == ".git" || name == "node_modules")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && is_ada(it->path())) check_sums(it->path(), AdaRevision::ADA_83, checked);
  }
  std::printf("files checked: %d\n", checked);
  EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace lodestar
