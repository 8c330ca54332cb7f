#pragma once
// The figures of a file's units as text, three lines a unit and one for the outside part:
//   NAME KIND [generic] [separate] FIRST-LAST parent=P depth=D
//     lines=ALL/CODE/COMMENT/BLANK/CODE_AND_COMMENT stmts=S decls=D params=P nest=DECISION/LOOP
//     cc=STATEMENT+SHORT_CIRCUIT (cc=- without a complexity) h=n1/n2/N1/N2
//   outside lines=ALL/CODE/COMMENT/BLANK/CODE_AND_COMMENT N1=N1 N2=N2
// the form of the hand-worked fixtures (tests/units/*.expect).

#include <string>

#include "analyzer/metrics/unit_figures.h"

namespace lodestar {

/// FILE's unit figures in the fixtures' form.
std::string unit_figures_text(const FileUnits& file);

}  // namespace lodestar
