// The printout of the order-line listing from the open extract FIN: A4
// landscape, on every page a heading with the page number, the listing's
// title and its two dates, then up to 24 lines of 5 mm, each with its order,
// date, customer code and name, article, units, price and amount. A full
// page ends with the running total and the number of the page it goes on
// to; the last line is followed by the total of all amounts.
//
// The printer is the one chosen in the listing dialog's list or, when asked
// for, in the system's printer dialog; the listing goes to the preview or
// straight to the printer as the dialog says. Once it has been sent the
// extract and the dialog are closed. When no printer is chosen (a stop box
// says so), the choice is cancelled or the job is refused (a stop box says
// so), the dialog stays open. The current folder is the same afterwards.
#pragma once

#include "common/program.h"

namespace dz {

// Called with FIN open and holding at least one line.
void VSLLISIF(Program& p);

}  // namespace dz
