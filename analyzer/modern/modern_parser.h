#pragma once
// The recogniser of the later revisions: recursive descent over the whole syntax of Ada 95,
// 2005, 2012 and 2022, one Boolean function per rule, in the manner of the Ada 83 parser. It
// builds no tree; what it accepts is counted in the modern store by the same rules, and the
// first construct it cannot complete ends the parse with that construct's label.

#include <cstdint>
#include <string_view>

#include "analyzer/metrics/unit_collector.h"
#include "analyzer/modern/modern_elements.h"
#include "analyzer/modern/modern_scanner.h"
#include "analyzer/modern/modern_store.h"
#include "analyzer/modern/revision.h"

namespace lodestar::modern {

/// What a whole parse found.
struct ParseSummary {
  std::int64_t units = 0;    ///< compilation units recognised
  std::int64_t pragmas = 0;  ///< pragmas outside the units (before, between and after them)
};

/// Parses one scanned source into a modern store.
class ModernParser {
 public:
  /// Deepest nesting of recursive constructs before the parse gives up with STORAGE_ERROR:
  /// deep enough for any real source, shallow enough for a worker thread's stack.
  static constexpr int kMaxDepth = 600;

  /// A parser of SOURCE (scanned from BYTES as REVISION), notifying STORE, and UNITS when it
  /// is given (the figures of each program unit).
  ModernParser(const ScannedSource& source, std::string_view bytes, Revision revision, ModernStore& store,
               UnitCollector* units = nullptr);

  /// The whole compilation, up to the end of the source; raises PARSER_ERROR for a construct
  /// it cannot complete and STORAGE_ERROR past kMaxDepth.
  ParseSummary parse_compilation();
  /// The label of the construct the parse could not complete (empty before a PARSER_ERROR).
  std::string_view incomplete_label() const { return incomplete_label_; }
  /// The token the parse stands at (where it ended, or failed).
  const ModernToken& current() const { return tokens_[pos_]; }
  /// The token after the current one.
  const ModernToken& following() const { return tokens_[pos_ + 1]; }

 private:
  class DepthGuard;

  // Tokens and the failure (modern_parser.cpp).
  int el(std::size_t ahead = 0) const { return tokens_[pos_ + ahead < last_ ? pos_ + ahead : last_].element; }
  bool at(int element) const { return tokens_[pos_].element == element; }
  bool accept(int element) {
    if (tokens_[pos_].element != element) return false;
    take();
    return true;
  }
  void take();
  // take with a unit collector, told of the token, its name or its operator.
  void take_counted(const ModernToken& t);
  void expect(int element, std::string_view label) {
    if (!accept(element)) report_incomplete(label);
  }
  void require(bool present, std::string_view label) {
    if (!present) report_incomplete(label);
  }
  void since(Revision revision, std::string_view label) {
    if (revision_ < revision) report_incomplete(label);
  }
  // A decision construct begins (DECISION: a decision point of the statement complexity,
  // when it is an if, a while or a for) and ends.
  void begin_construct(ConstructKind kind, bool decision = true) {
    store_.begin_construct(kind, tokens_[pos_].line);
    if (units_ != nullptr) units_->construct_begin(static_cast<int>(kind), decision);
  }
  void end_construct() {
    store_.end_construct();
    if (units_ != nullptr) units_->construct_end();
  }
  // The units (modern_units.cpp): opening one at the keyword taken last, its name, its
  // formal part with the parameters counted, its kind, and closing it.
  UnitOpening open_unit(UnitKind kind) { return units_ != nullptr ? units_->open(kind) : UnitOpening::NONE; }
  void unit_formal_part(UnitOpening opening);
  void unit_kind(UnitOpening opening, UnitKind kind) {
    if (opening != UnitOpening::NONE) units_->set_kind(kind);
  }
  void close_unit(UnitOpening opening) {
    if (opening == UnitOpening::OPENED) units_->close();
  }
  bool entry_is_body() const;
  [[noreturn]] void report_incomplete(std::string_view label);

  // Expressions, names and aggregates (modern_expressions.cpp).
  bool expression();
  bool relation();
  bool membership_choice_list();
  bool membership_choice();
  bool raise_expression();
  bool simple_expression();
  bool term();
  bool factor();
  bool primary();
  bool name();
  void name_tails();
  bool selector();
  bool attribute_designator();
  bool parenthesised();
  bool conditional_or_quantified();
  bool if_expression();
  bool case_expression();
  bool quantified_expression();
  bool declare_expression();
  bool association_list(int closing);
  bool association();
  bool iterated_association();
  bool choice();
  bool container_aggregate();
  bool allocator();
  bool discrete_range();
  bool subtype_indication();
  bool null_exclusion();
  bool constraint();
  bool range_or_box();

  // Declarations and type definitions (modern_declarations.cpp).
  bool declarative_part();
  bool declarative_item();
  bool declaration_item();
  bool pragma();
  void pragmas();
  bool use_clause();
  bool aspect_specification();
  bool overriding_indicator();
  bool object_declaration();
  bool identifier_list();
  bool object_declaration_tail();
  bool access_definition();
  bool anonymous_access();
  bool parameter_access();
  bool access_to_subprogram();
  bool type_declaration();
  bool discriminant_part();
  bool discriminant_specification();
  bool type_definition();
  bool enumeration_type_definition();
  bool array_definition();
  bool component_definition();
  bool record_definition();
  bool component_list();
  bool component_declaration();
  bool variant_part();
  bool variant();
  bool derived_type_definition();
  bool interface_list();
  bool subtype_declaration();
  bool representation_clause();
  bool record_representation_clause();

  // Statements (modern_statements.cpp).
  bool sequence_of_statements();
  bool statement();
  bool label();
  bool simple_statement();
  bool assignment_or_call();
  bool exit_statement();
  bool return_statement();
  bool extended_return();
  bool raise_statement();
  bool delay_statement();
  bool requeue_statement();
  bool compound_statement();
  bool if_statement();
  bool case_statement();
  bool case_statement_alternative();
  bool loop_statement();
  bool iteration_scheme();
  bool loop_parameter_specification();
  bool block_statement();
  bool parallel_block();
  bool handled_statements();
  bool exception_handler();
  bool accept_statement();
  bool select_statement();
  bool select_alternative();

  // Units, subprograms, packages, tasks, protected units and generics (modern_units.cpp).
  bool compilation_unit();
  bool context_item();
  bool with_clause();
  bool library_item();
  bool subunit();
  bool unit_name();
  struct NameSpan {
    std::size_t first = 0;  // the name's first token
    std::size_t last = 0;   // past its last token
  };
  NameSpan span_since(std::size_t first) const { return NameSpan{first, pos_}; }
  bool same_name(NameSpan a, NameSpan b) const;
  void end_name(NameSpan expected, std::string_view label, bool required = false);
  void name_unit(UnitOpening opening, NameSpan named);
  bool procedure_unit();
  bool function_unit();
  bool designator();
  bool formal_part();
  bool parameter_specification();
  bool mode();
  bool subprogram_tail(bool function, NameSpan named, bool generic);
  bool subprogram_body(NameSpan named, bool statements);
  bool package_declaration();
  bool package_specification(NameSpan named);
  bool task_declaration();
  bool task_item();
  bool protected_declaration();
  bool protected_item(bool components);
  bool entry_declaration();
  bool entry_body(NameSpan named, UnitOpening opening);
  bool generic_declaration();
  bool generic_formal();
  bool formal_type_definition();
  bool formal_subprogram();
  bool formal_package();
  bool generic_instance();
  bool generic_actual_part();
  bool generic_association();

  const ModernToken* tokens_;
  std::size_t last_;  // the index of the last token (an end-of-file token)
  std::string_view bytes_;
  Revision revision_;
  ModernStore& store_;
  std::size_t pos_ = 0;
  std::string_view incomplete_label_;
  int depth_ = 0;
  // True for the unit right after a generic formal part: a specification, no body or instance.
  bool generic_unit_ = false;
  // True in a package or protected specification, where no body may stand.
  bool in_specification_ = false;
  // The kind of the association just parsed: named ("=>") and "others".
  bool association_named_ = false;
  bool association_others_ = false;
  // The name of a loop or block ("Name :") for the statement that follows it.
  NameSpan statement_label_;
  // The kind of unit the last subprogram tail made (a declaration, a body, an instance, an
  // expression function).
  UnitKind subprogram_kind_ = UnitKind::PROCEDURE;
  // The collector of per-unit figures, or null.
  UnitCollector* units_ = nullptr;
};

}  // namespace lodestar::modern
