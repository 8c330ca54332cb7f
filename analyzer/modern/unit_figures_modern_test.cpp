// The figures of each program unit of the modern recogniser. Each fixture tests/units/modern/
// NAME.ada (read as Ada 2012) has its figures worked out by hand in NAME.expect (in the form
// of unit_figures_text). Over the repository's Ada files read as Ada 2022, and the GNAT
// runtime when it is installed, the units and the outside part add up to the file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/metrics/unit_figures_text.h"
#include "analyzer/modern/modern_analysis.h"

namespace lodestar::modern {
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

TEST(ModernUnitFigures, FixturesGiveTheirHandWorkedFigures) {
  const fs::path dir = source_dir() / "tests" / "units" / "modern";
  std::vector<fs::path> fixtures;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".ada") fixtures.push_back(entry.path());
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& fixture : fixtures) {
    SCOPED_TRACE(fixture.filename().string());
    const ModernTally tally = analyse_modern(read(fixture), Revision::ADA_2012, true);
    ASSERT_TRUE(tally.read_to_the_end()) << tally.failure_notice();
    ASSERT_TRUE(tally.file_units);
    fs::path expect = fixture;
    expect.replace_extension(".expect");
    EXPECT_EQ(unit_figures_text(*tally.file_units), read(expect));
  }
}

TEST(ModernUnitFigures, NoUnitsUnlessAsked) {
  EXPECT_FALSE(analyse_modern("procedure P is begin null; end P;\n", Revision::ADA_2012).file_units);
  EXPECT_FALSE(analyse_modern("procedure P is begin null; end\n", Revision::ADA_2012, true).file_units);
}

// The file's lines, comment lines and Halstead occurrences are the sums of its parts; a
// unit's lines are its code, comment and blank lines less those counted twice.
bool check_sums(const fs::path& path) {
  const ModernTally tally = analyse_modern(read(path), Revision::ADA_2022, true);
  if (!tally.file_units) return false;
  SCOPED_TRACE(path.string());
  const FileUnits& file = *tally.file_units;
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
  EXPECT_EQ(lines.all, tally.lines);
  EXPECT_EQ(lines.comment, tally.comment_lines);
  EXPECT_EQ(operators, tally.store.total_operators());
  EXPECT_EQ(operands, tally.store.repeated_references());
  return true;
}

bool is_ada(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".ada" || ext == ".adb" || ext == ".ads";
}

int check_tree(const fs::path& root) {
  int checked = 0;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name == ".git" || name == "node_modules")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && is_ada(it->path()) && check_sums(it->path())) ++checked;
  }
  return checked;
}

TEST(ModernUnitFigures, TheRepositorysFilesAreTheSumsOfTheirUnits) {
  const int checked = check_tree(source_dir());
  std::printf("files checked: %d\n", checked);
  EXPECT_GT(checked, 10);
}

TEST(ModernUnitFigures, TheGnatRuntimeIsTheSumOfItsUnits) {
  const fs::path runtime = "/usr/lib/gcc/x86_64-linux-gnu/12/adainclude";
  if (!fs::is_directory(runtime)) GTEST_SKIP() << "no GNAT runtime at " << runtime;
  const int checked = check_tree(runtime);
  std::printf("files checked: %d\n", checked);
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace lodestar::modern
