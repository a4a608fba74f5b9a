// The extract of the order-line listing: every order line that is not
// deleted and whose order date lies between the listing dialog's two dates
// (both included), copied into the table FIN of the data folder, made anew
// by each listing and indexed by date; lines of one date keep the order of
// their series and number. When it holds a line the listing is printed
// (listing_printout.h); otherwise the dialog stays open with a message.
//
// FIN is one pair of files for every workstation: while another one holds
// it, the listing ends with a message and nothing else is touched. A table
// the user gives up opening ends the listing quietly.
#pragma once

#include "common/program.h"

namespace dz {

// The action of the listing dialog's "Imprimir".
void VSLLISI(Program& p);

}  // namespace dz
