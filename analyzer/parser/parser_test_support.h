#pragma once
// One parse of an Ada text through the real reader, scanner, token stream and metric store,
// for the parser's tests.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "analyzer/metrics/metric_store.h"
#include "analyzer/parser/parser.h"
#include "analyzer/scanner/source_reader.h"
#include "analyzer/scanner/token_scanner.h"
#include "analyzer/scanner/token_stream.h"
#include "common/failure.h"

namespace lodestar::testing {

/// The upper-case name of a name kind, as the tests write it.
inline const char* kind_name(NameKind kind) {
  switch (kind) {
    case NameKind::PACKAGE: return "PACKAGE";
    case NameKind::PROCEDURE: return "PROCEDURE";
    case NameKind::FUNCTION: return "FUNCTION";
    case NameKind::TASK: return "TASK";
    case NameKind::BLOCK: return "BLOCK";
    case NameKind::VARIABLE: return "VARIABLE";
    case NameKind::CONSTANT: return "CONSTANT";
    case NameKind::GLOBAL: return "GLOBAL";
  }
  return "?";
}

/// A parse of SOURCE: build it, run() it, then look at the store, the notice and the stream.
class ParseRun {
 public:
  /// Everything set up as the analysis run does it, the stream started on SOURCE.
  explicit ParseRun(const std::string& source)
      : input_(source),
        reader_(input_),
        scanner_(reader_),
        stream_(reader_, scanner_),
        store_([this] { return stream_.current_line_number(); }) {
    store_.reset_counts();
    store_.start_name_table("test.ada");
    stream_.start();
  }

  /// Parses; a failure is caught and kept (see failure()). Returns the parser's answer.
  bool run() {
    Parser parser(stream_, store_);
    try {
      return parser.parse_compilation();
    } catch (const Failure& f) {
      failure_ = f.kind();
      if (f.kind() == FailureKind::PARSER_ERROR) notice_ = incomplete_notice(parser.incomplete_label());
      return false;
    }
  }

  /// The failure that ended the parse, if any.
  std::optional<FailureKind> failure() const { return failure_; }
  /// The failure notice the driver shows for the parse ("" when it did not fail to parse).
  std::string notice() const { return notice_; }
  /// The line of the token the parse stopped at.
  int line() const { return stream_.current_line_number(); }
  /// The token the parse stopped at.
  const Token& current() const { return stream_.current(); }
  /// The store.
  const MetricStore& store() const { return store_; }

  /// The name table, one "text KIND references" line per entry, in table order.
  std::string names() const {
    std::string out;
    for (int k = 0; k < store_.name_count(); ++k) {
      const NameEntry& e = store_.name(k);
      out += e.text + " " + kind_name(e.kind) + " " + std::to_string(e.references.value()) + "\n";
    }
    return out;
  }

  /// The operators met, one "element count" line per non-zero counter, in code order.
  std::string operators() const {
    std::string out;
    for (int code = kFirstOperator; code <= kLastOperator; ++code) {
      if (store_.operator_count(code) != 0) {
        out += std::string(symbol_entry(code)) + " " + std::to_string(store_.operator_count(code)) + "\n";
      }
    }
    return out;
  }

  /// The five construct counts "if loop while for case".
  std::string constructs() const {
    std::string out;
    for (ConstructKind k : {ConstructKind::IF, ConstructKind::LOOP, ConstructKind::WHILE, ConstructKind::FOR,
                            ConstructKind::CASE}) {
      if (!out.empty()) out += " ";
      out += std::to_string(store_.construct_count(k));
    }
    return out;
  }

 private:
  std::istringstream input_;
  SourceReader reader_;
  TokenScanner scanner_;
  TokenStream stream_;
  MetricStore store_;
  std::optional<FailureKind> failure_;
  std::string notice_;
};

/// The failure notice shown for LABEL.
inline std::string incomplete(const std::string& label) { return "Incomplete " + label + " at line number"; }

/// A source that must fail with "Incomplete LABEL at line number" at line LINE.
struct IncompleteCase {
  std::string source;  ///< the whole file
  std::string label;   ///< the construct named in the message
  int line;            ///< the line of the token the parse stopped at
};

/// Parses C.source and checks the failure, the notice and the line.
inline void expect_incomplete(const IncompleteCase& c) {
  ParseRun run(c.source);
  EXPECT_FALSE(run.run()) << c.source;
  EXPECT_EQ(run.failure(), FailureKind::PARSER_ERROR) << c.source;
  EXPECT_EQ(run.notice(), incomplete(c.label)) << c.source;
  EXPECT_EQ(run.line(), c.line) << c.source;
}

/// SOURCE wrapped as the statements of a library procedure «procedure P is begin ... end P;».
inline std::string in_body(const std::string& statements) {
  return "procedure P is\nbegin\n" + statements + "\nend P;\n";
}

}  // namespace lodestar::testing
