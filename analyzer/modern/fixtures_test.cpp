// The fixtures of tests/modern: a small source per construct family and per row of the
// declaration-kind table, each with its expectation file beside it. The file says which
// revisions accept the source and which reject it (checked against GNAT's syntax check
// too, where GNAT is installed, unless gnat-accept or gnat-reject lines say GNAT 12
// differs), and the figures of the tally under one revision, computed by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "analyzer/modern/declaration_kinds.h"
#include "analyzer/modern/modern_analysis.h"
#include "analyzer/modern/tally_figures.h"

namespace lodestar::modern {
namespace {

namespace fs = std::filesystem;

fs::path fixture_dir() {
  const char* dir = std::getenv("LODESTAR_SOURCE_DIR");
  return (dir ? fs::path(dir) : fs::current_path() / "../..") / "tests" / "modern";
}

std::string read_bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

// One expectation file.
struct Expectation {
  fs::path source;
  std::map<Revision, bool> accepts;       // the recogniser's verdicts
  std::map<Revision, bool> gnat_accepts;  // GNAT's, where they differ
  std::string gnat_flags;
  Revision figures_revision = Revision::ADA_2022;
  std::string figures;
};

std::vector<Revision> revisions_of(std::istringstream& words) {
  std::vector<Revision> out;
  std::string word;
  while (words >> word) {
    const auto r = parse_revision(word);
    if (!r) ADD_FAILURE() << "no revision " << word;
    else out.push_back(*r);
  }
  return out;
}

Expectation read_expectation(const fs::path& path) {
  Expectation e;
  std::ifstream file(path);
  std::string line;
  bool in_figures = false;
  while (std::getline(file, line)) {
    if (in_figures) {
      e.figures += line + "\n";
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "accept" || key == "reject") {
      for (const Revision r : revisions_of(words)) e.accepts[r] = key == "accept";
    } else if (key == "gnat-accept" || key == "gnat-reject") {
      for (const Revision r : revisions_of(words)) e.gnat_accepts[r] = key == "gnat-accept";
    } else if (key == "gnat-flags") {
      std::getline(words >> std::ws, e.gnat_flags);
    } else if (key == "figures") {
      const auto r = revisions_of(words);
      if (!r.empty()) e.figures_revision = r.front();
      in_figures = true;
    }
  }
  for (const char* ext : {".adb", ".ads"}) {
    fs::path source = path;
    source.replace_extension(ext);
    if (fs::exists(source)) e.source = source;
  }
  return e;
}

std::vector<Expectation> expectations() {
  std::vector<Expectation> out;
  for (const auto& entry : fs::directory_iterator(fixture_dir())) {
    if (entry.path().extension() == ".expect") out.push_back(read_expectation(entry.path()));
  }
  return out;
}

// GNAT's syntax check of SOURCE as REVISION, run in a scratch directory of its own.
bool gnat_accepts(const fs::path& source, Revision revision, const std::string& flags) {
  const fs::path scratch = fs::temp_directory_path() / ("modern_fixture_" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  const std::string command = "cd '" + scratch.string() + "' && gcc -c -gnats -gnat" +
                              std::string(revision_name(revision)) + " " + flags + " -x ada '" +
                              fs::absolute(source).string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  fs::remove_all(scratch);
  return status == 0;
}

bool gnat_available() {
  static const bool available = [] {
    const fs::path scratch = fs::temp_directory_path() / ("modern_probe_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "probe.adb") << "procedure Probe is begin null; end Probe;\n";
    const std::string command = "cd '" + scratch.string() + "' && gcc -c -gnats probe.adb >/dev/null 2>&1";
    const bool ok = std::system(command.c_str()) == 0;
    fs::remove_all(scratch);
    return ok;
  }();
  return available;
}

TEST(ModernFixtures, EachRevisionAcceptsWhatItShould) {
  const auto all = expectations();
  ASSERT_GE(all.size(), 10u);
  for (const Expectation& e : all) {
    ASSERT_FALSE(e.source.empty());
    SCOPED_TRACE(e.source.filename().string());
    const std::string bytes = read_bytes(e.source);
    for (const auto& [revision, accepts] : e.accepts) {
      EXPECT_EQ(analyse_modern(bytes, revision).read_to_the_end(), accepts) << revision_name(revision);
    }
  }
}

TEST(ModernFixtures, GnatAgrees) {
  if (!gnat_available()) GTEST_SKIP() << "gcc cannot check Ada here";
  for (const Expectation& e : expectations()) {
    SCOPED_TRACE(e.source.filename().string());
    for (const auto& [revision, accepts] : e.accepts) {
      const auto differs = e.gnat_accepts.find(revision);
      const bool expected = differs != e.gnat_accepts.end() ? differs->second : accepts;
      EXPECT_EQ(gnat_accepts(e.source, revision, e.gnat_flags), expected) << revision_name(revision);
    }
  }
}

TEST(ModernFixtures, FiguresAsComputedByHand) {
  for (const Expectation& e : expectations()) {
    SCOPED_TRACE(e.source.filename().string());
    EXPECT_EQ(tally_figures(analyse_modern(read_bytes(e.source), e.figures_revision)), e.figures);
  }
}

// Each row of the declaration-kind table is shown by a fixture whose name table holds a
// name of that row's kind from that declaration.
TEST(ModernFixtures, EveryRowOfTheKindTableHasAFixture) {
  struct Shown {
    NewDeclaration row;
    const char* fixture;
    const char* name;
  };
  const Shown shown[] = {
      {NewDeclaration::PROTECTED_UNIT, "prot.adb", "Counter"},
      {NewDeclaration::PROTECTED_ENTRY, "prot.adb", "Take"},
      {NewDeclaration::EXPRESSION_FUNCTION, "exfun.ads", "Twice"},
      {NewDeclaration::NULL_PROCEDURE, "nullp.ads", "Nothing"},
      {NewDeclaration::INTERFACE_TYPE, "ifaces.ads", "Shape"},
      {NewDeclaration::FORMAL_PACKAGE, "fp.ads", "Lists"},
      {NewDeclaration::EXTENDED_RETURN_OBJECT, "extret.adb", "Result"},
      {NewDeclaration::ITERATOR_PARAMETER, "quant.ads", "E"},
      {NewDeclaration::DECLARE_EXPRESSION_ITEM, "ada2022.adb", "Z"},
      {NewDeclaration::CHILD_UNIT_PARENT, "parent-child.ads", "Parent"},
  };
  ASSERT_EQ(std::size(shown), kDeclarationKinds.size());
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.fixture);
    const ModernTally tally = analyse_modern(read_bytes(fixture_dir() / s.fixture), Revision::ADA_2022);
    bool found = false;
    for (const ModernName& n : tally.store.names()) {
      if (n.text == s.name) {
        found = true;
        EXPECT_EQ(n.kind, kind_of(s.row)) << s.name;
      }
    }
    EXPECT_TRUE(found) << s.name;
  }
}

// The manual's table of the kinds is this table: each row's declaration, then its kind in
// the next cell (after a tab, or after the end of the text block that holds the declaration).
TEST(ModernFixtures, TheManualShowsTheTableOfKinds) {
  static constexpr const char* kKindWords[] = {"package", "procedure", "function", "task", "block", "variable", "constant", "global"};
  const std::string manual = read_bytes(fixture_dir() / "../../man/lodestar_survey.1");
  ASSERT_FALSE(manual.empty());
  for (const DeclarationKindRow& row : kDeclarationKinds) {
    SCOPED_TRACE(std::string(row.text));
    const std::size_t at = manual.find(std::string(row.text) + "\n");
    const std::size_t tab = manual.find(std::string(row.text) + "\t");
    ASSERT_TRUE(at != std::string::npos || tab != std::string::npos);
    const std::string kind = kKindWords[static_cast<int>(row.kind)];
    if (tab != std::string::npos) {
      EXPECT_EQ(manual.substr(tab + row.text.size(), kind.size() + 2), "\t" + kind + "\n");
    } else {
      EXPECT_EQ(manual.substr(at + row.text.size(), kind.size() + 5), "\nT}\t" + kind + "\n");
    }
  }
}

}  // namespace
}  // namespace lodestar::modern
