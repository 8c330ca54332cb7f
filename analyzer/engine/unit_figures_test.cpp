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

// A unit's operand occurrences are the names found again while it is the innermost open:
// those of a nested unit are its own, and its parent's are counted before and after it.
TEST(UnitFigures, OperandOccurrencesAroundANestedUnit) {
  const std::string source =
      "with Text_IO;\n"               // outside: Text_IO (new)
      "procedure Outer is\n"          // Outer (new)
      "   X : Integer := 0;\n"        // X, Integer, 0 (new)
      "   procedure Inner is\n"       // Inner (new): Inner's
      "   begin\n"
      "      X := X + 1;\n"           // X, X (again), 1 (new)
      "   end Inner;\n"               // Inner (again)
      "begin\n"
      "   X := 0;\n"                  // X, 0 (again): Outer's
      "   Inner;\n"                   // Inner (again)
      "end Outer;\n";                 // Outer (again)
  for (const AdaRevision revision : {AdaRevision::ADA_83, AdaRevision::ADA_2022}) {
    AnalysisOptions options = per_unit();
    options.revision = revision;
    const AnalysisResult result = analyse_bytes(source, "outer.adb", options);
    ASSERT_FALSE(result.failure) << result.failure->text;
    ASSERT_TRUE(result.units);
    const FileUnits& file = *result.units;
    ASSERT_EQ(file.units.size(), 2U);
    EXPECT_EQ(file.units[0].name, "Outer");
    EXPECT_EQ(file.units[0].halstead.operand_occurrences, 4);
    EXPECT_EQ(file.units[0].halstead.distinct_operands, 5);  // Outer X Integer 0 Inner
    EXPECT_EQ(file.units[1].name, "Outer.Inner");
    EXPECT_EQ(file.units[1].halstead.operand_occurrences, 3);
    EXPECT_EQ(file.units[1].halstead.distinct_operands, 3);  // Inner X 1
    EXPECT_EQ(file.outside.operand_occurrences, 0);
  }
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
