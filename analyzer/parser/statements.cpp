// Statements and exception handlers. The decision constructs (if, case, while, for and plain
// loops) are reported to the store here, and blocks switch the store between declaring and
// not declaring.

#include "analyzer/parser/construct_labels.h"
#include "analyzer/parser/depth_guard.h"
#include "analyzer/parser/elements.h"
#include "analyzer/parser/parser.h"

namespace lodestar {

using namespace element;

// sequence_of_statements: statement {statement}
bool Parser::sequence_of_statements() {
  if (!statement()) return false;
  while (statement()) {
  }
  return true;
}

// statement: [label] (simple_statement | compound_statement)
bool Parser::statement() {
  const DepthGuard guard(*this);
  label();
  const bool found = simple_statement() || compound_statement();
  if (found && units_ != nullptr) units_->statement();
  return found;
}

// label: "<<" identifier ">>"
bool Parser::label() {
  if (!accept(kLeftLabel)) return false;
  require(accept(kIdentifier), label::kLabel);
  require(accept(kRightLabel), label::kLabel);
  return true;
}

// simple_statement: "null" ";" | assignment_or_procedure_call | "exit" exit_statement | "return" return_statement | "goto" goto_statement | "delay" delay_statement | "abort" abort_statement | "raise" raise_statement
bool Parser::simple_statement() {
  if (accept(kNull)) {
    require(accept(kSemicolon), label::kSimpleStatement);
  } else if (assignment_or_procedure_call()) {
    // complete
  } else if (accept(kExit)) {
    require(exit_statement(), label::kSimpleStatement);
  } else if (accept(kReturn)) {
    require(return_statement(), label::kSimpleStatement);
  } else if (accept(kGoto)) {
    require(goto_statement(), label::kSimpleStatement);
  } else if (accept(kDelay)) {
    require(delay_statement(), label::kSimpleStatement);
  } else if (accept(kAbort)) {
    require(abort_statement(), label::kSimpleStatement);
  } else if (accept(kRaise)) {
    require(raise_statement(), label::kSimpleStatement);
  } else {
    return false;
  }
  return true;
}

// assignment_or_procedure_call: name_phrase [":=" expression] ";"
bool Parser::assignment_or_procedure_call() {
  if (!name_phrase()) return false;
  if (accept(kAssign)) require(expression(), label::kAssignmentOrProcedureCall);
  require(accept(kSemicolon), label::kAssignmentOrProcedureCall);
  return true;
}

// exit_statement: [name_phrase] ["when" expression] ";" ("exit" is already consumed)
bool Parser::exit_statement() {
  name_phrase();
  if (accept(kWhen)) {
    if (units_ != nullptr) units_->decision();
    require(expression(), label::kExitStatement);
  }
  return accept(kSemicolon);
}

// return_statement: [expression] ";" ("return" is already consumed)
bool Parser::return_statement() {
  expression();
  return accept(kSemicolon);
}

// goto_statement: name_phrase ";" ("goto" is already consumed)
bool Parser::goto_statement() {
  if (!name_phrase()) return false;
  require(accept(kSemicolon), label::kGotoStatement);
  return true;
}

// delay_statement: simple_expression ";" ("delay" is already consumed)
bool Parser::delay_statement() {
  if (!simple_expression()) return false;
  require(accept(kSemicolon), label::kDelayStatement);
  return true;
}

// abort_statement: name_phrase {"," name_phrase} ";" ("abort" is already consumed)
bool Parser::abort_statement() {
  if (!name_phrase()) return false;
  while (accept(kComma)) require(name_phrase(), label::kAbortStatement);
  require(accept(kSemicolon), label::kAbortStatement);
  return true;
}

// raise_statement: [name_phrase] ";" ("raise" is already consumed)
bool Parser::raise_statement() {
  name_phrase();
  return accept(kSemicolon);
}

// compound_statement: "if" if_statement | "case" case_statement | loop_statement | block_statement | "accept" accept_statement | "select" select_statement
bool Parser::compound_statement() {
  if (accept(kIf)) {
    construct(ConstructEvent::IF_BEGIN);
    require(if_statement(), label::kCompoundStatement);
  } else if (accept(kCase)) {
    construct(ConstructEvent::CASE_BEGIN);
    require(case_statement(), label::kCompoundStatement);
  } else if (loop_statement() || block_statement()) {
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
bool Parser::if_statement() {
  if (!expression()) return false;
  require(accept(kThen), label::kIfStatement);
  require(sequence_of_statements(), label::kIfStatement);
  while (accept(kElsif)) {
    if (units_ != nullptr) units_->decision();
    require(expression(), label::kIfStatement);
    require(accept(kThen), label::kIfStatement);
    require(sequence_of_statements(), label::kIfStatement);
  }
  if (accept(kElse)) require(sequence_of_statements(), label::kIfStatement);
  require(accept(kEnd), label::kIfStatement);
  require(accept(kIf), label::kIfStatement);
  require(accept(kSemicolon), label::kIfStatement);
  construct(ConstructEvent::IF_END);
  return true;
}

// case_statement: expression "is" case_statement_alternative {case_statement_alternative} "end" "case" ";" ("case" is already consumed)
bool Parser::case_statement() {
  if (!expression()) return false;
  require(accept(kIs), label::kCaseStatement);
  require(case_statement_alternative(), label::kCaseStatement);
  std::int64_t alternatives = 1;
  while (case_statement_alternative()) ++alternatives;
  if (units_ != nullptr) units_->decision(alternatives - 1);
  require(accept(kEnd), label::kCaseStatement);
  require(accept(kCase), label::kCaseStatement);
  require(accept(kSemicolon), label::kCaseStatement);
  construct(ConstructEvent::CASE_END);
  return true;
}

// case_statement_alternative: "when" choice {"|" choice} "=>" statements
bool Parser::case_statement_alternative() {
  if (!accept(kWhen)) return false;
  require(choice(), label::kCaseStatementAlternative);
  while (accept(kBar)) require(choice(), label::kCaseStatementAlternative);
  require(accept(kArrow), label::kCaseStatementAlternative);
  require(sequence_of_statements(), label::kCaseStatementAlternative);
  return true;
}

// loop_statement: [iteration_scheme] "loop" statements "end" "loop" [identifier] ";"
bool Parser::loop_statement() {
  if (iteration_scheme()) store_.plain_loop = false;
  if (!accept(kLoop)) return false;
  if (store_.plain_loop) {
    construct(ConstructEvent::LOOP_BEGIN);
  } else {
    store_.plain_loop = true;  // the while or for already counted this loop
  }
  require(sequence_of_statements(), label::kLoopStatement);
  require(accept(kEnd), label::kLoopStatement);
  require(accept(kLoop), label::kLoopStatement);
  accept(kIdentifier);
  require(accept(kSemicolon), label::kLoopStatement);
  construct(ConstructEvent::LOOP_END);
  return true;
}

// iteration_scheme: "while" condition | "for" loop_parameter_specification
bool Parser::iteration_scheme() {
  if (accept(kWhile)) {
    construct(ConstructEvent::WHILE_BEGIN);
    require(expression(), label::kIterationScheme);
  } else if (accept(kFor)) {
    construct(ConstructEvent::FOR_BEGIN);
    require(loop_parameter_specification(), label::kIterationScheme);
  } else {
    return false;
  }
  return true;
}

// loop_parameter_specification: identifier "in" ["reverse"] discrete_range
bool Parser::loop_parameter_specification() {
  if (!accept(kIdentifier)) return false;
  require(accept(kIn), label::kLoopParameterSpecification);
  accept(kReverse);
  require(discrete_range(), label::kLoopParameterSpecification);
  return true;
}

// block_statement: ["declare" declarative_part] "begin" statements ["exception" handlers] "end" [identifier] ";"
bool Parser::block_statement() {
  // The declare part declares names even inside statements.
  const bool was_declaring = store_.declaring;
  store_.declaring = true;
  if (accept(kDeclare)) declarative_part();
  if (!accept(kBegin)) {
    if (!was_declaring) store_.declaring = false;
    return false;
  }
  store_.current_name_kind = NameKind::BLOCK;
  store_.declaring = false;
  require(sequence_of_statements(), label::kBlockStatement);
  if (accept(kException)) {
    if (units_ != nullptr) units_->handlers_begin();
    require(exception_handler(), label::kBlockStatement);
    while (exception_handler()) {
    }
    if (units_ != nullptr) units_->handlers_end();
  }
  require(accept(kEnd), label::kBlockStatement);
  accept(kIdentifier);
  require(accept(kSemicolon), label::kBlockStatement);
  // After a block the enclosing statements go on as declaring, whatever they were before it.
  store_.current_name_kind = NameKind::VARIABLE;
  store_.declaring = true;
  return true;
}

// exception_handler: "when" exception_choice {"|" exception_choice} "=>" statements
bool Parser::exception_handler() {
  if (!accept(kWhen)) return false;
  require(exception_choice(), label::kExceptionHandler);
  while (accept(kBar)) require(exception_choice(), label::kExceptionHandler);
  require(accept(kArrow), label::kExceptionHandler);
  require(sequence_of_statements(), label::kExceptionHandler);
  return true;
}

// exception_choice: name_phrase | "others"
bool Parser::exception_choice() { return name_phrase() || accept(kOthers); }

// accept_statement: identifier ["(" expression ")"] [formal_part] ["do" statements "end" [identifier]] ";" ("accept" is already consumed)
bool Parser::accept_statement() {
  if (!accept(kIdentifier)) return false;
  if (accept(kLeftParen)) {
    require(expression(), label::kAcceptStatement);
    require(accept(kRightParen), label::kAcceptStatement);
  }
  formal_part();
  if (accept(kDo)) {
    require(sequence_of_statements(), label::kAcceptStatement);
    require(accept(kEnd), label::kAcceptStatement);
    accept(kIdentifier);
  }
  require(accept(kSemicolon), label::kAcceptStatement);
  return true;
}

// select_statement: select_statement_tail [select_entry_call] "end" "select" ";" ("select" is already consumed)
bool Parser::select_statement() {
  if (!select_statement_tail()) return false;
  // Each alternative past the first is a decision point: an "or", the else part, the delay.
  if (select_entry_call() && units_ != nullptr) units_->decision();
  require(accept(kEnd), label::kSelectStatement);
  require(accept(kSelect), label::kSelectStatement);
  require(accept(kSemicolon), label::kSelectStatement);
  return true;
}

// select_statement_tail: select_alternative {"or" select_alternative} | name_phrase ";" [statements]
bool Parser::select_statement_tail() {
  if (select_alternative()) {
    while (accept(kOr)) {
      if (units_ != nullptr) units_->decision();
      require(select_alternative(), label::kSelectStatementTail);
    }
    return true;
  }
  if (name_phrase()) {
    require(accept(kSemicolon), label::kSelectStatementTail);
    sequence_of_statements();
    return true;
  }
  return false;
}

// select_alternative: ["when" condition "=>"] ("accept" accept_statement [statements] | "delay" delay_statement [statements] | "terminate" ";")
bool Parser::select_alternative() {
  if (accept(kWhen)) {
    require(expression(), label::kSelectAlternative);
    require(accept(kArrow), label::kSelectAlternative);
  }
  if (accept(kAccept)) {
    require(accept_statement(), label::kSelectAlternative);
    sequence_of_statements();
  } else if (accept(kDelay)) {
    require(delay_statement(), label::kSelectAlternative);
    sequence_of_statements();
  } else if (accept(kTerminate)) {
    require(accept(kSemicolon), label::kSelectAlternative);
  } else {
    return false;
  }
  return true;
}

// select_entry_call: "else" statements | "or" "delay" delay_statement [statements]
bool Parser::select_entry_call() {
  if (accept(kElse)) {
    require(sequence_of_statements(), label::kSelectEntryCall);
  } else if (accept(kOr)) {
    require(accept(kDelay), label::kSelectEntryCall);
    require(delay_statement(), label::kSelectEntryCall);
    sequence_of_statements();
  } else {
    return false;
  }
  return true;
}

}  // namespace lodestar
