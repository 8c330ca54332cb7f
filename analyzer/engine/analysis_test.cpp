#include "analyzer/engine/analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lodestar {
namespace {

/// TEXT repeated COUNT times.
std::string repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

/// A library procedure P whose statements are BODY.
std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// A source and the ending its analysis must report.
struct EndingCase {
  const char* what;
  std::string source;
  bool failed;
  AnalysisPhase phase;
  FailureKind kind;
  int line;
  const char* construct;
  int reports_printed;
};

// Each way an analysis ends, with the phase that tells lodestar_gauge how much it shows
// before the failure message: nothing (starting), the "Parsing" notice (parsing), the parse
// time and a pause (totalling), or the reports before the one that fails as it prints.
TEST(Analysis, EndsWhereTheInteractiveRunEnds) {
  const std::string long_name = "P" + std::string(50, 'q');
  const std::vector<EndingCase> cases = {
      {"a good file", procedure("  X := X + 1;\n"), false, {}, {}, 0, "", 6},
      {"an empty file", "", false, {}, {}, 0, "", 6},
      {"a bad first token", "\"never closed\n", true, AnalysisPhase::STARTING, FailureKind::ILLEGAL_STRING_LIT, 0, "", 0},
      {"a bad second token", "procedure $\n", true, AnalysisPhase::STARTING, FailureKind::ILLEGAL_CHARACTER, 1, "", 0},
      {"a syntax failure", procedure("  if X then\n    null;\n  end;\n"), true, AnalysisPhase::PARSING,
       FailureKind::PARSER_ERROR, 5, "If statement", 0},
      {"a byte above 127", procedure("  null; -- caf\xc3\xa9\n"), true, AnalysisPhase::PARSING,
       FailureKind::CONSTRAINT_ERROR, 3, "", 0},
      {"operator totals past 32,767",
       procedure(repeated("  X := " + repeated("-(", 1000) + "1" + repeated(")", 1000) + ";\n", 17) +
                 repeated("  X := " + repeated("abs (", 1000) + "1" + repeated(")", 1000) + ";\n", 17)),
       true, AnalysisPhase::TOTALLING, FailureKind::NUMERIC_ERROR, 37, "", 0},
      {"a unit name of 51 characters", "procedure " + long_name + " is\nbegin\n  null;\nend " + long_name + ";\n", true,
       AnalysisPhase::PRINTING, FailureKind::CONSTRAINT_ERROR, 4, "", 2},
      {"a variable name of 51 characters", procedure("  " + long_name + " := 1;\n"), true, AnalysisPhase::PRINTING,
       FailureKind::CONSTRAINT_ERROR, 4, "", 3},
      {"a Halstead level of 0", procedure("  X := X;\n"), true, AnalysisPhase::PRINTING, FailureKind::CONSTRAINT_ERROR,
       4, "", 5},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const AnalysisResult result = analyse_bytes(c.source, "p.ada");
    EXPECT_EQ(result.reports_printed(), c.reports_printed);
    ASSERT_EQ(result.failure.has_value(), c.failed);
    if (!c.failed) continue;
    EXPECT_EQ(result.failure->phase, c.phase);
    EXPECT_EQ(result.failure->kind, c.kind);
    EXPECT_EQ(result.failure->line, c.line);
    EXPECT_EQ(result.failure->construct, c.construct);
    if (c.phase == AnalysisPhase::PRINTING) {
      EXPECT_EQ(static_cast<int>(result.failure->report), c.reports_printed);
    }
  }
}

// The figures the reports print are the result's: lines and comments where the parse ended,
// the comment percentage, the operator totals and the Halstead values.
TEST(Analysis, KeepsTheFiguresTheReportsPrint) {
  const AnalysisResult result =
      analyse_bytes("-- counts\nprocedure P is\n  X : Integer := 10;\nbegin\n  X := X + 1;\nend P;\n", "p.ada");
  ASSERT_FALSE(result.failure);
  EXPECT_TRUE(result.compilable);
  EXPECT_EQ(result.lines, 6);
  EXPECT_EQ(result.comment_lines, 1);
  const ReportFigures& f = result.figures;
  ASSERT_TRUE(f.comments && f.nesting && f.operators && f.names && f.halstead);
  EXPECT_EQ(f.comments->lines, 6);
  EXPECT_EQ(f.comments->percent, 17);  // 1 / 6 * 100 + 0.5, rounded
  EXPECT_EQ(f.comments->band, CommentBand::LOW);
  EXPECT_EQ(f.names->inventory.size(), 5u);
  EXPECT_EQ(f.names->inventory.front().name, "P");  // units first
  EXPECT_EQ(f.names->operands, 4);
  EXPECT_EQ(f.operators->distinct, 2);
  EXPECT_EQ(f.operators->occurrences, 3);
  EXPECT_EQ(f.halstead->values.vocabulary, 5);
  EXPECT_EQ(f.halstead->values.length, 6);
  // The doubles hold exactly the 32-bit reals the report prints.
  EXPECT_EQ(f.halstead->reals.volume, static_cast<double>(f.halstead->values.volume));
  EXPECT_EQ(f.halstead->reals.effort, static_cast<double>(f.halstead->values.effort));
}

// A failure carries its one-line text; a failure a report would raise while printing is the
// figures' own, and ends the reports there.
TEST(Analysis, FailuresCarryTheirTextAndReport) {
  const AnalysisResult parse = analyse_bytes("procedure P is\nbegin\n  if X then\n  end;\n", "p.ada");
  ASSERT_TRUE(parse.failure);
  EXPECT_EQ(parse.failure->text, "Incomplete If statement at line number " + std::to_string(parse.failure->line));
  EXPECT_FALSE(parse.figures.comments);

  const std::string long_name(51, 'v');
  const AnalysisResult printing = analyse_bytes(procedure("  " + long_name + " := 1;\n"), "p.ada");
  ASSERT_TRUE(printing.failure);
  EXPECT_EQ(printing.failure->phase, AnalysisPhase::PRINTING);
  EXPECT_EQ(printing.failure->report, Report::DATA_NAMES);
  EXPECT_EQ(printing.failure->text, "Constraint error occured at line " + std::to_string(printing.lines));
  ASSERT_TRUE(printing.figures.failure);
  EXPECT_EQ(printing.figures.failure->report, Report::DATA_NAMES);
  EXPECT_TRUE(printing.figures.names);  // the lines before the long name print
  EXPECT_FALSE(printing.figures.halstead);
}

// The revision chooses the recogniser: "protected" is a name in Ada 83 and a reserved word
// from Ada 95 on; a later revision keeps no capacities of Ada 83 (a 51-character name), and
// its failures are named as the Ada 83 ones are.
TEST(Analysis, TheRevisionChoosesTheRecogniser) {
  const AnalysisOptions ada83{AdaRevision::ADA_83, false};
  const AnalysisOptions ada95{AdaRevision::ADA_95, false};
  const AnalysisOptions ada2022{AdaRevision::ADA_2022, false};
  const std::string word = procedure("  protected := 1;\n");
  EXPECT_FALSE(analyse_bytes(word, "p.ada", ada83).failure);
  const AnalysisResult refused = analyse_bytes(word, "p.ada", ada95);
  ASSERT_TRUE(refused.failure);
  EXPECT_EQ(refused.failure->kind, FailureKind::PARSER_ERROR);
  EXPECT_EQ(refused.failure->phase, AnalysisPhase::PARSING);
  EXPECT_FALSE(refused.failure->construct.empty());
  EXPECT_EQ(refused.failure->text, "Incomplete " + std::string(refused.failure->construct) + " at line number 3");

  const std::string long_name = procedure("  " + std::string(51, 'v') + " := 1;\n");
  const AnalysisResult wide = analyse_bytes(long_name, "p.ada", ada2022);
  EXPECT_FALSE(wide.failure);
  ASSERT_TRUE(wide.figures.halstead);
  EXPECT_TRUE(wide.figures.halstead->double_precision);
  EXPECT_EQ(wide.figures.halstead->values.volume, static_cast<float>(wide.figures.halstead->reals.volume));

  const AnalysisResult malformed = analyse_bytes(procedure("  X := 1#0#;\n"), "p.ada", ada2022);
  ASSERT_TRUE(malformed.failure);
  EXPECT_EQ(malformed.failure->kind, FailureKind::PARSER_ERROR);
  EXPECT_EQ(malformed.failure->construct, "Token");
  EXPECT_EQ(malformed.failure->text, "Incomplete Token at line number 3");

  std::string deep = "procedure P is begin X := ";
  for (int k = 0; k < 5000; ++k) deep += "(";
  const AnalysisResult too_deep = analyse_bytes(deep, "p.ada", ada2022);
  ASSERT_TRUE(too_deep.failure);
  EXPECT_EQ(too_deep.failure->kind, FailureKind::STORAGE_ERROR);
  EXPECT_EQ(too_deep.failure->text, "Storage error occured at line 1");

  const AnalysisResult pragmas = analyse_bytes("pragma No_Body;\n", "p.adb", ada2022);
  EXPECT_FALSE(pragmas.failure);
  EXPECT_TRUE(pragmas.only_pragmas);
  EXPECT_FALSE(pragmas.compilable);
  EXPECT_FALSE(analyse_bytes("pragma No_Body;\n", "p.adb", ada83).only_pragmas);
}

// A file is read from its path; one that is gone, or a directory, ends at line 0.
TEST(Analysis, FilesThatCannotBeReadEndAtLineZero) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lodestar-analysis-test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "p.ada") << procedure("  null;\n");
  EXPECT_FALSE(analyse_file((dir / "p.ada").string()).failure);

  const AnalysisResult gone = analyse_file((dir / "gone.ada").string());
  ASSERT_TRUE(gone.failure);
  EXPECT_EQ(gone.failure->kind, FailureKind::NAME_ERROR);
  EXPECT_EQ(gone.failure->line, 0);
  const AnalysisResult folder = analyse_file(dir.string());
  ASSERT_TRUE(folder.failure);
  EXPECT_EQ(folder.failure->kind, FailureKind::USE_ERROR);
  EXPECT_EQ(folder.failure->phase, AnalysisPhase::STARTING);
  std::filesystem::remove_all(dir);
}

/// The figures of RESULT that two analyses of one source must agree on.
std::string summary(const AnalysisResult& r) {
  std::string s = std::to_string(r.lines) + " " + std::to_string(r.comment_lines) + " " +
                  std::to_string(r.store.name_count()) + " " + std::to_string(r.store.total_operators()) + " " +
                  std::to_string(r.store.max_nesting_level()) + " " +
                  std::to_string(r.figures.halstead ? r.figures.halstead->values.effort : 0.0f);
  if (r.failure) s += " failed at " + std::to_string(r.failure->line);
  for (int k = 0; k < r.store.name_count(); ++k) s += " " + r.store.name(k).text;
  return s;
}

// Analyses share nothing: many at once on threads give what each gives alone. (The thread
// sanitizer build runs this too.)
TEST(Analysis, ManyAtOnceGiveWhatEachGivesAlone) {
  std::vector<std::string> sources;
  for (int i = 0; i < 16; ++i) {
    std::string body;
    for (int j = 0; j <= i; ++j) body += "  if X" + std::to_string(j) + " > " + std::to_string(i) + " then\n";
    body += "  Y := Y * 2;\n" + repeated("  end if;\n", i + 1);
    sources.push_back(i % 5 == 4 ? procedure(body) + "  if" : procedure(body));
  }
  std::vector<std::string> alone;
  for (const std::string& s : sources) alone.push_back(summary(analyse_bytes(s)));

  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::vector<std::vector<std::string>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round)
        for (std::size_t i = 0; i < sources.size(); ++i) {
          const std::size_t k = (i + static_cast<std::size_t>(t)) % sources.size();
          if (summary(analyse_bytes(sources[k])) != alone[k]) seen[t].push_back(std::to_string(k));
        }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(seen[t].empty()) << "thread " << t << " differed";
}

}  // namespace
}  // namespace lodestar
