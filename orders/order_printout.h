// The printout of the order that the order form names by series and number,
// as stored (edits not saved do not show): one A4 portrait page with the
// customer's name, the order's number and date and one row per stored line
// (code, description, units), under the headings of its blocks. The printer
// is chosen in the system's printer dialog and the page always goes to the
// preview, from which the user prints it.
//
// Number 0 (no order) is answered with a message. A cancelled printer
// dialog, or a table the user gives up opening, ends the printout quietly.
// The current folder and the form's mode are the same afterwards.
#pragma once

#include "common/program.h"

namespace dz {

// The action of the order form's "Vorsal" button.
void VSLDAT_IMPRIMIR(Program& p);

}  // namespace dz
