#pragma once
// The recogniser: recursive descent over Ada 83 compilation units, one Boolean function per
// construct. It builds no tree; what it accepts is counted in the metric store, and the first
// construct it cannot complete ends the parse; the driver then shows
// "Incomplete <label> at line number".

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analyzer/metrics/metric_store.h"
#include "analyzer/metrics/unit_collector.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/analysis_options.h"
#include "analyzer/scanner/token_stream.h"

namespace lodestar {

/// Parses one source file from a started token stream into a metric store.
class Parser {
 public:
  /// Deepest nesting of recursive constructs (expressions, primaries, statements,
  /// declarations, units) before the parse gives up with STORAGE_ERROR. At this depth the
  /// parse needs under 1.5 MB of stack even in the sanitizer build (about 340 bytes a level
  /// on the costliest path, a select alternative's accept), a sixth of the main thread's 8 MB.
  static constexpr int kMaxDepth = 4000;

  /// A parser reading STREAM (already started), notifying STORE, as OPTIONS ask (the Ada 83
  /// grammar is the only one it knows). With OPTIONS.per_unit it also collects the figures
  /// of each program unit, and has STREAM record the lines of the comments.
  Parser(TokenStream& stream, MetricStore& store, const AnalysisOptions& options = {});
  /// Stops the stream recording comment lines for it.
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  /// The options it parses with.
  const AnalysisOptions& options() const { return options_; }

  /// PARSE_COMPILATION: true when at least one compilation unit was recognised; raises
  /// PARSER_ERROR for a construct it cannot complete and STORAGE_ERROR past kMaxDepth.
  bool parse_compilation();
  /// The label of the construct the parse could not complete (empty before a PARSER_ERROR).
  std::string_view incomplete_label() const { return incomplete_label_; }
  /// The units of the file, once parse_compilation returned true, for a file of LINES lines
  /// (CURRENT_LINE_NUMBER where the analysis ended); empty when OPTIONS.per_unit was false.
  std::optional<FileUnits> file_units(std::int64_t lines);

 private:
  class DepthGuard;

  // The token test, the lookahead and the failure (parser.cpp). The test of the current
  // token is inline, a comparison with the element code the scanner gave the token: a
  // construct tries several elements on the same token, and only the one that matches goes
  // on to notify the store and advance.
  [[gnu::always_inline]] bool accept(int element) {
    if (!matches(element)) return false;
    // The element is known where accept is called, and so is what take would do with it:
    // without a unit collector, a token that is no name is counted, if it is an operator,
    // and passed, and a name goes straight to the name table.
    if (units_ == nullptr) {
      if (element == kIdentifierElement) {
        take_identifier();
      } else if (element == kNumericLiteralElement) {
        take_numeric_literal();
      } else {
        if (element >= kFirstOperator && element <= kLastOperator) store_.record_operator(element);
        stream_.advance();
      }
    } else if (!name_element(element)) {
      // The same with a unit collector, told of the token first.
      const Token& t = stream_.current();
      units_->token(t.line, element, [&t] { return t.view(); });
      if (element >= kFirstOperator && element <= kLastOperator) {
        store_.record_operator(element);
        units_->operator_taken(element);
      }
      stream_.advance();
    } else {
      take(element);
    }
    return true;
  }
  // The identifiers and numeric literals, which take enters in the name table.
  static constexpr bool name_element(int element) {
    return element == kIdentifierElement || element == kNumericLiteralElement;
  }
  // A decision construct: the store's event, and the unit's nesting and decision points.
  void construct(ConstructEvent event);
  // Opens the unit of KIND whose keyword was taken last (nothing when units are not collected).
  UnitOpening open_unit(UnitKind kind) { return units_ ? units_->open(kind) : UnitOpening::NONE; }
  // A unit's formal part, its parameters counted when OPENING opened or continued a unit.
  void unit_formal_part(UnitOpening opening) {
    if (opening == UnitOpening::NONE) {
      formal_part();
      return;
    }
    units_->parameters_begin();
    formal_part();
    units_->parameters_end();
  }
  // The kind of the unit OPENING opened or continued, once the header has shown it.
  void unit_body_kind(UnitOpening opening, UnitKind kind) {
    if (opening != UnitOpening::NONE) units_->set_kind(kind);
  }
  // Generic formal subprograms open no unit while one of these lives.
  class FormalScope {
   public:
    explicit FormalScope(UnitCollector* units) : units_(units) {
      if (units_ != nullptr) ++units_->formal_depth;
    }
    ~FormalScope() {
      if (units_ != nullptr) --units_->formal_depth;
    }
    FormalScope(const FormalScope&) = delete;
    FormalScope& operator=(const FormalScope&) = delete;

   private:
    UnitCollector* units_;
  };
  // Closes the unit OPENING opened.
  void close_unit(UnitOpening opening) {
    if (opening == UnitOpening::OPENED) units_->close();
  }
  bool matches(int element) const { return stream_.current().element == element; }
  // take of an identifier or a numeric literal (ELEMENT) with a unit collector. Kept whole:
  // a copy specialised for the identifiers, the one element accept then passes most often,
  // took more instructions.
  [[gnu::noclone]] void take(int element);
  // take of an identifier and of a numeric literal without a unit collector.
  void take_identifier();
  void take_numeric_literal();
  bool lookahead_is_arrow() const;
  [[noreturn]] void report_incomplete(std::string_view label);
  // A required item of a committed construct: absent, the construct fails with LABEL.
  void require(bool present, std::string_view label) {
    if (!present) report_incomplete(label);
  }

  // Expressions, names, aggregates, ranges and constraints (expressions.cpp).
  bool multiplying_operator();
  bool adding_operator();
  bool relational_operator();
  bool selector();
  bool expression();
  bool relation();
  bool relation_tail();
  bool simple_expression();
  bool simple_expression_tail();
  bool term();
  bool factor();
  bool primary();
  bool name_phrase();
  bool name_tail();
  enum class TailStep { ABSENT, UNCLOSED, COMPLETE };
  TailStep one_name_tail();
  bool left_paren_name_tail();
  bool formal_parameter();
  bool attribute_designator();
  bool aggregate();
  bool component_association();
  bool choice();
  bool allocator();
  bool ranges();
  bool discrete_range();
  bool subtype_indication();
  bool constraint();
  bool floating_or_fixed_point_constraint();
  bool index_constraint();

  // Declarative parts, declarations and type definitions (declarations.cpp).
  bool declarative_part();
  bool basic_declarative_item();
  bool later_declarative_item();
  bool basic_declaration();
  bool identifier_declaration();
  bool identifier_list();
  bool identifier_declaration_tail();
  bool exception_tail();
  bool constant_term();
  bool identifier_tail();
  bool type_declaration();
  bool private_type_definition();
  bool subtype_declaration();
  bool discriminant_part();
  bool discriminant_specification();
  bool type_definition();
  bool enumeration_type_definition();
  bool enumeration_literal();
  bool integer_type_definition();
  bool array_definition();
  bool record_type_definition();
  bool component_list();
  bool component_declaration();
  bool variant_part();
  bool variant();

  // Statements and exception handlers (statements.cpp).
  bool sequence_of_statements();
  bool statement();
  bool label();
  bool simple_statement();
  bool assignment_or_procedure_call();
  bool exit_statement();
  bool return_statement();
  bool goto_statement();
  bool delay_statement();
  bool abort_statement();
  bool raise_statement();
  bool compound_statement();
  bool if_statement();
  bool case_statement();
  bool case_statement_alternative();
  bool loop_statement();
  bool iteration_scheme();
  bool loop_parameter_specification();
  bool block_statement();
  bool exception_handler();
  bool exception_choice();
  bool accept_statement();
  bool select_statement();
  bool select_statement_tail();
  bool select_alternative();
  bool select_entry_call();

  // Compilation units, subprograms, packages, tasks, generics and representation clauses
  // (units.cpp).
  bool compilation_unit();
  bool context_clause();
  bool with_or_use_clause();
  bool library_unit_or_subunit();
  bool library_unit();
  bool subunit();
  bool proper_body();
  bool procedure_unit();
  bool function_unit();
  bool designator();
  bool formal_part();
  bool parameter_specification();
  bool mode();
  bool subprogram_body();
  bool package_declaration();
  bool package_tail_end();
  bool task_declaration();
  bool entry_declaration();
  bool generic_declaration();
  bool generic_parameter_declaration();
  bool generic_type_definition();
  bool generic_formal_part();
  bool generic_actual_part();
  bool generic_association();
  bool generic_formal_parameter();
  bool representation_clause();
  bool record_representation_clause();

  TokenStream& stream_;
  MetricStore& store_;
  AnalysisOptions options_;
  std::string_view incomplete_label_;
  int depth_ = 0;    // recursive constructs now open
  std::unique_ptr<UnitCollector> collector_;  // with per_unit only
  UnitCollector* units_ = nullptr;            // the collector, or null
};

/// The notice a syntax failure shows on the screen: "Incomplete ", LABEL, " at line number".
std::string incomplete_notice(std::string_view label);

}  // namespace lodestar
