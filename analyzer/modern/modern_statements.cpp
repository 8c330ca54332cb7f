// Statements and exception handlers. The decision constructs (if, case, while, for and plain
// loops) are reported to the store here, and blocks switch the store between declaring and
// not declaring, as the Ada 83 parser does.

#include "analyzer/modern/declaration_kinds.h"
#include "analyzer/modern/modern_depth_guard.h"
#include "analyzer/modern/modern_labels.h"
#include "analyzer/modern/modern_parser.h"

namespace lodestar::modern {

using namespace element;

// sequence_of_statements: {pragma | statement}, at least one of them (a statement may be labels alone at the end, from Ada 2012)
bool ModernParser::sequence_of_statements() {
  bool any = false;
  while (pragma() || statement()) any = true;
  return any;
}

// statement: {label} ([identifier ":"] (simple_statement | compound_statement) | pragma | nothing before the end of the statements)
bool ModernParser::statement() {
  const DepthGuard guard(*this);
  bool labelled = false;
  while (label()) labelled = true;
  if (at(kIdentifier) && el(1) == kColon) {
    // The name of a loop or block, which its end repeats.
    const std::size_t first = pos_;
    take();
    statement_label_ = span_since(first);
    take();
    require(compound_statement(), label::kCompoundStatement);
    if (units_ != nullptr) units_->statement();
    return true;
  }
  if (simple_statement() || compound_statement()) {
    if (units_ != nullptr) units_->statement();
    return true;
  }
  if (!labelled) return false;
  // A label before a pragma, or (from Ada 2012) at the end of the statements.
  if (pragma()) return true;
  since(Revision::ADA_2012, label::kLabel);
  return true;
}

// label: "<<" identifier ">>"
bool ModernParser::label() {
  if (!at(kLeftLabel)) return false;
  take();
  expect(kIdentifier, label::kLabel);
  expect(kRightLabel, label::kLabel);
  return true;
}

// simple_statement: "null" ";" | assignment_or_call | "exit" exit_statement | "return" return_statement | "goto" name ";" | "delay" delay_statement | "abort" name {"," name} ";" | "raise" raise_statement | "requeue" requeue_statement
bool ModernParser::simple_statement() {
  if (accept(kNull)) {
    expect(kSemicolon, label::kSimpleStatement);
  } else if (assignment_or_call()) {
    // complete
  } else if (accept(kExit)) {
    require(exit_statement(), label::kExitStatement);
  } else if (accept(kReturn)) {
    require(return_statement(), label::kSimpleStatement);
  } else if (accept(kGoto)) {
    require(name(), label::kGotoStatement);
    expect(kSemicolon, label::kGotoStatement);
  } else if (accept(kDelay)) {
    require(delay_statement(), label::kDelayStatement);
  } else if (accept(kAbort)) {
    require(name(), label::kAbortStatement);
    while (accept(kComma)) require(name(), label::kAbortStatement);
    expect(kSemicolon, label::kAbortStatement);
  } else if (accept(kRaise)) {
    require(raise_statement(), label::kRaiseStatement);
  } else if (accept(kRequeue)) {
    require(requeue_statement(), label::kRequeueStatement);
  } else {
    return false;
  }
  return true;
}

// assignment_or_call: (name | "@") [":=" expression] ";"
bool ModernParser::assignment_or_call() {
  if (!name()) return false;
  if (accept(kAssign)) require(expression(), label::kAssignmentOrProcedureCall);
  expect(kSemicolon, label::kAssignmentOrProcedureCall);
  return true;
}

// exit_statement: [name] ["when" expression] ";" ("exit" is already consumed)
bool ModernParser::exit_statement() {
  name();
  if (accept(kWhen)) {
    if (units_ != nullptr) units_->decision();
    require(expression(), label::kExitStatement);
  }
  return accept(kSemicolon);
}

// return_statement: extended_return | [expression] ";" ("return" is already consumed)
bool ModernParser::return_statement() {
  if (at(kIdentifier) && el(1) == kColon) return extended_return();
  expression();
  return accept(kSemicolon);
}

// extended_return: identifier ":" ["aliased"] ["constant"] (access_definition | subtype_indication) [":=" expression] [aspects] ["do" handled_statements "end" "return"] ";" (from Ada 2005)
bool ModernParser::extended_return() {
  since(Revision::ADA_2005, label::kExtendedReturn);
  // The return object is declared here, as in a declare part.
  const bool was_declaring = store_.declaring;
  store_.declaring = true;
  store_.current_name_kind = kind_of(NewDeclaration::EXTENDED_RETURN_OBJECT);
  expect(kIdentifier, label::kExtendedReturn);
  expect(kColon, label::kExtendedReturn);
  accept(kAliased);
  accept(kConstant);
  require(access_definition() || subtype_indication(), label::kExtendedReturn);
  if (accept(kAssign)) require(expression(), label::kExtendedReturn);
  aspect_specification();
  store_.declaring = was_declaring;
  if (accept(kDo)) {
    require(handled_statements(), label::kExtendedReturn);
    expect(kEnd, label::kExtendedReturn);
    expect(kReturn, label::kExtendedReturn);
  }
  expect(kSemicolon, label::kExtendedReturn);
  return true;
}

// raise_statement: [name ["with" expression]] ";" ("raise" is already consumed; "with" from Ada 2005)
bool ModernParser::raise_statement() {
  if (name() && at(kWith)) {
    since(Revision::ADA_2005, label::kRaiseStatement);
    take();
    require(expression(), label::kRaiseStatement);
  }
  return accept(kSemicolon);
}

// delay_statement: ["until"] expression ";" ("delay" is already consumed)
bool ModernParser::delay_statement() {
  accept(kUntil);
  if (!expression()) return false;
  expect(kSemicolon, label::kDelayStatement);
  return true;
}

// requeue_statement: name ["with" "abort"] ";" ("requeue" is already consumed)
bool ModernParser::requeue_statement() {
  if (!name()) return false;
  if (accept(kWith)) expect(kAbort, label::kRequeueStatement);
  expect(kSemicolon, label::kRequeueStatement);
  return true;
}

// compound_statement: "if" if_statement | "case" case_statement | loop_statement | block_statement | parallel_block | "accept" accept_statement | "select" select_statement
bool ModernParser::compound_statement() {
  if (accept(kIf)) {
    begin_construct(ConstructKind::IF);
    require(if_statement(), label::kCompoundStatement);
  } else if (accept(kCase)) {
    begin_construct(ConstructKind::CASE);
    require(case_statement(), label::kCompoundStatement);
  } else if (loop_statement() || block_statement() || parallel_block()) {
    // complete
  } else if (accept(kAccept)) {
    require(accept_statement(), label::kCompoundStatement);
  } else if (accept(kSelect)) {
    require(select_statement(), label::kCompoundStatement);
  } else {
    return false;
  }
  return true;
}

// if_statement: condition "then" statements {"elsif" condition "then" statements} ["else" statements] "end" "if" ";" ("if" is already consumed)
bool ModernParser::if_statement() {
  if (!expression()) return false;
  expect(kThen, label::kIfStatement);
  require(sequence_of_statements(), label::kIfStatement);
  while (accept(kElsif)) {
    if (units_ != nullptr) units_->decision();
    require(expression(), label::kIfStatement);
    expect(kThen, label::kIfStatement);
    require(sequence_of_statements(), label::kIfStatement);
  }
  if (accept(kElse)) require(sequence_of_statements(), label::kIfStatement);
  expect(kEnd, label::kIfStatement);
  expect(kIf, label::kIfStatement);
  expect(kSemicolon, label::kIfStatement);
  end_construct();
  return true;
}

// case_statement: expression "is" {pragma} case_statement_alternative {case_statement_alternative} "end" "case" ";" ("case" is already consumed)
bool ModernParser::case_statement() {
  if (!expression()) return false;
  expect(kIs, label::kCaseStatement);
  pragmas();
  require(case_statement_alternative(), label::kCaseStatement);
  std::int64_t alternatives = 1;
  while (case_statement_alternative()) ++alternatives;
  if (units_ != nullptr) units_->decision(alternatives - 1);
  expect(kEnd, label::kCaseStatement);
  expect(kCase, label::kCaseStatement);
  expect(kSemicolon, label::kCaseStatement);
  end_construct();
  return true;
}

// case_statement_alternative: "when" choice {"|" choice} "=>" statements
bool ModernParser::case_statement_alternative() {
  if (!accept(kWhen)) return false;
  require(choice(), label::kCaseStatementAlternative);
  while (accept(kBar)) require(choice(), label::kCaseStatementAlternative);
  expect(kArrow, label::kCaseStatementAlternative);
  require(sequence_of_statements(), label::kCaseStatementAlternative);
  return true;
}

// loop_statement: [iteration_scheme] "loop" statements "end" "loop" [identifier] ";"
bool ModernParser::loop_statement() {
  if (!at(kWhile) && !at(kFor) && !at(kParallel) && !at(kLoop)) return false;
  const NameSpan named = statement_label_;
  statement_label_ = NameSpan{};
  const bool scheme = iteration_scheme();
  if (!scheme && !at(kLoop)) return false;
  expect(kLoop, label::kLoopStatement);
  if (!scheme) begin_construct(ConstructKind::LOOP);  // a while or for already counted the loop
  require(sequence_of_statements(), label::kLoopStatement);
  expect(kEnd, label::kLoopStatement);
  expect(kLoop, label::kLoopStatement);
  end_name(named, label::kLoopStatement, named.last != named.first);
  expect(kSemicolon, label::kLoopStatement);
  end_construct();
  return true;
}

// iteration_scheme: "while" condition | ["parallel" ["(" discrete_range ")"]] "for" loop_parameter_specification ("parallel" from Ada 2022)
bool ModernParser::iteration_scheme() {
  if (accept(kWhile)) {
    begin_construct(ConstructKind::WHILE);
    require(expression(), label::kIterationScheme);
    return true;
  }
  if (at(kParallel) && el(1) != kDo) {
    take();
    if (accept(kLeftParen)) {
      require(discrete_range(), label::kIterationScheme);
      expect(kRightParen, label::kIterationScheme);
    }
    require(at(kFor), label::kIterationScheme);
  }
  if (!accept(kFor)) return false;
  begin_construct(ConstructKind::FOR);
  require(loop_parameter_specification(), label::kIterationScheme);
  return true;
}

// loop_parameter_specification: identifier ("in" ["reverse"] discrete_range | [":" subtype_indication] "of" ["reverse"] name) ["when" condition] ("of" from Ada 2012, the filter from Ada 2022)
bool ModernParser::loop_parameter_specification() {
  if (!accept(kIdentifier)) return false;
  if (accept(kIn)) {
    accept(kReverse);
    require(discrete_range(), label::kLoopParameterSpecification);
  } else {
    since(Revision::ADA_2012, label::kIteratorSpecification);
    if (accept(kColon)) require(subtype_indication(), label::kIteratorSpecification);
    expect(kOf, label::kIteratorSpecification);
    accept(kReverse);
    require(name(), label::kIteratorSpecification);
  }
  if (at(kWhen)) {
    since(Revision::ADA_2022, label::kIteratorSpecification);
    take();
    require(expression(), label::kIteratorSpecification);
  }
  return true;
}

// block_statement: ["declare" declarative_part] "begin" handled_statements "end" [identifier] ";"
bool ModernParser::block_statement() {
  if (!at(kDeclare) && !at(kBegin)) return false;
  const NameSpan named = statement_label_;
  statement_label_ = NameSpan{};
  // The declare part declares names even inside statements.
  store_.declaring = true;
  if (accept(kDeclare)) declarative_part();
  expect(kBegin, label::kBlockStatement);
  store_.current_name_kind = NameKind::BLOCK;
  store_.declaring = false;
  require(handled_statements(), label::kBlockStatement);
  expect(kEnd, label::kBlockStatement);
  end_name(named, label::kBlockStatement, named.last != named.first);
  expect(kSemicolon, label::kBlockStatement);
  // After a block the enclosing statements go on as declaring, whatever they were before it.
  store_.current_name_kind = NameKind::VARIABLE;
  store_.declaring = true;
  return true;
}

// parallel_block: "parallel" "do" statements "and" statements {"and" statements} "end" "do" ";" (from Ada 2022)
bool ModernParser::parallel_block() {
  if (!at(kParallel) || el(1) != kDo) return false;
  take();
  take();
  require(sequence_of_statements(), label::kParallelBlock);
  expect(kAnd, label::kParallelBlock);
  do {
    require(sequence_of_statements(), label::kParallelBlock);
  } while (accept(kAnd));
  expect(kEnd, label::kParallelBlock);
  expect(kDo, label::kParallelBlock);
  expect(kSemicolon, label::kParallelBlock);
  return true;
}

// handled_statements: statements ["exception" exception_handler {exception_handler}]
bool ModernParser::handled_statements() {
  if (!sequence_of_statements()) return false;
  if (accept(kException)) {
    if (units_ != nullptr) units_->handlers_begin();
    pragmas();
    require(exception_handler(), label::kExceptionHandler);
    while (exception_handler()) {
    }
    if (units_ != nullptr) units_->handlers_end();
  }
  return true;
}

// exception_handler: "when" [identifier ":"] (name | "others") {"|" (name | "others")} "=>" statements {pragma}
bool ModernParser::exception_handler() {
  if (!accept(kWhen)) return false;
  if (at(kIdentifier) && el(1) == kColon) {
    take();
    take();
  }
  do {
    require(name() || accept(kOthers), label::kExceptionHandler);
  } while (accept(kBar));
  expect(kArrow, label::kExceptionHandler);
  require(sequence_of_statements(), label::kExceptionHandler);
  return true;
}

// accept_statement: identifier ["(" expression ")"] [formal_part] ["do" handled_statements "end" [identifier]] ";" ("accept" is already consumed)
bool ModernParser::accept_statement() {
  const std::size_t first = pos_;
  if (!accept(kIdentifier)) return false;
  const NameSpan named = span_since(first);
  if (at(kLeftParen) && !(el(1) == kIdentifier && (el(2) == kColon || el(2) == kComma))) {
    take();
    require(expression(), label::kAcceptStatement);
    expect(kRightParen, label::kAcceptStatement);
  }
  formal_part();
  if (accept(kDo)) {
    require(handled_statements(), label::kAcceptStatement);
    expect(kEnd, label::kAcceptStatement);
    end_name(named, label::kAcceptStatement);
  }
  expect(kSemicolon, label::kAcceptStatement);
  return true;
}

// select_statement: select_alternative {"or" select_alternative} ["else" statements | "then" "abort" statements] "end" "select" ";" ("select" is already consumed)
bool ModernParser::select_statement() {
  if (!select_alternative()) return false;
  // Each alternative past the first is a decision point: an "or", the else part, the abortable part.
  while (accept(kOr)) {
    if (units_ != nullptr) units_->decision();
    require(select_alternative(), label::kSelectStatementTail);
  }
  if (accept(kElse)) {
    if (units_ != nullptr) units_->decision();
    require(sequence_of_statements(), label::kSelectEntryCall);
  } else if (at(kThen)) {
    if (units_ != nullptr) units_->decision();
    take();
    expect(kAbort, label::kSelectStatement);
    require(sequence_of_statements(), label::kSelectStatement);
  }
  expect(kEnd, label::kSelectStatement);
  expect(kSelect, label::kSelectStatement);
  expect(kSemicolon, label::kSelectStatement);
  return true;
}

// select_alternative: {pragma} ["when" condition "=>"] ("accept" accept_statement | "delay" delay_statement | "terminate" ";" | assignment_or_call) [statements]
bool ModernParser::select_alternative() {
  pragmas();
  if (accept(kWhen)) {
    require(expression(), label::kSelectAlternative);
    expect(kArrow, label::kSelectAlternative);
  }
  if (accept(kAccept)) {
    require(accept_statement(), label::kSelectAlternative);
  } else if (accept(kDelay)) {
    require(delay_statement(), label::kSelectAlternative);
  } else if (accept(kTerminate)) {
    expect(kSemicolon, label::kSelectAlternative);
    return true;
  } else if (!assignment_or_call()) {
    return false;
  }
  sequence_of_statements();
  return true;
}

}  // namespace lodestar::modern
