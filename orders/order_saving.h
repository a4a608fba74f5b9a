// Saving the order the form shows: "Guardar".
//
// The order replaces what is stored under its series (as the order table
// stores it, order_id.h) and number: one line record per grid row not
// marked to be left out, the header repeated in each, and the units the
// order reserves on its articles moved with it (given back for the lines
// deleted, reserved for the lines stored, each on the article of exactly
// that code). A new order (number 0) first takes the next number of its
// series, under the order table's numbering lock, so that two workstations
// never take the same number. Either the whole order is stored or none of
// it: a line held by another workstation, an order that another
// workstation saved while its lines were being locked, a new number under
// which lines are already stored, a table the user gives up opening, a
// series at its highest number or a failed append stops the save with a
// message and leaves the stored order and the form as they were. A
// reservation that cannot be changed (its article held elsewhere) is
// reported after the save. The form ends in view mode, its rows as they
// were (not reloaded).
#pragma once

#include "common/program.h"

namespace dz {

void VSLDAT_GUARDAR(Program& p);

}  // namespace dz
