/*
 * Renders a file's unit figures as text, walking the units in stored order and appending to one
 * string, so a parent's lines stand before its children's. Only whole counts are written; the
 * cyclomatic sum and Halstead's derived measures are left out, as they follow from the printed
 * parts.
 */
#include "analyzer/metrics/unit_figures_text.h"

#include <string>

namespace lodestar {

namespace {

std::string lines_text(const UnitLines& l) {
  return std::to_string(l.all) + "/" + std::to_string(l.code) + "/" + std::to_string(l.comment) + "/" +
         std::to_string(l.blank) + "/" + std::to_string(l.code_and_comment);
}

}  // namespace

std::string unit_figures_text(const FileUnits& file) {
  std::string out;
  for (const UnitFigures& u : file.units) {
    out += u.name + " " + std::string(unit_kind_entry(u.kind).key);
    if (u.generic) out += " generic";
    if (u.separate) out += " separate";
    out += " " + std::to_string(u.first_line) + "-" + std::to_string(u.last_line);
    // The number is the zero-based index in file.units, so parent=0 names the first unit printed.
    // A unit at library level has no index and gets a dash.
    out += " parent=" + (u.parent ? std::to_string(*u.parent) : std::string("-"));
    out += " depth=" + std::to_string(u.depth) + "\n";
    out += "  lines=" + lines_text(u.lines) + " stmts=" + std::to_string(u.statements) + " decls=" +
           std::to_string(u.declarations) + " params=" + std::to_string(u.parameters) + " nest=" +
           std::to_string(u.max_decision_nesting) + "/" + std::to_string(u.max_loop_nesting) + "\n";
    out += "  cc=";
    // A body with statement 3 and short_circuit 1 prints cc=3+1, not 4.
    if (u.complexity) out += std::to_string(u.complexity->statement) + "+" + std::to_string(u.complexity->short_circuit);
    else out += "-";
    const UnitHalstead& h = u.halstead;
    out += " h=" + std::to_string(h.distinct_operators) + "/" + std::to_string(h.distinct_operands) + "/" +
           std::to_string(h.operator_occurrences) + "/" + std::to_string(h.operand_occurrences) + "\n";
  }
  out += "outside lines=" + lines_text(file.outside.lines) + " N1=" + std::to_string(file.outside.operator_occurrences) +
         " N2=" + std::to_string(file.outside.operand_occurrences) + "\n";
  return out;
}

}  // namespace lodestar
