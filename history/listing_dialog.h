// The order-line listing dialog `W_Imp1`: the two dates of the listing
// (starting at the run's defaults every time), the printer chosen from the
// installed ones or, ticking "Seleccionar impresora", in the system's
// printer dialog when the listing is sent, and whether to preview it first.
// "Imprimir" makes and prints the listing (listing_extract.h); the dialog
// closes by "Cancelar", its close box, or once a listing has been sent.
//
// Whenever the dialog closes, every table of the program is closed: the
// windows that use them open them again on their next access.
#pragma once

#include "common/program.h"

namespace dz {

// The listing's title: the dialog's caption, the printout's document name
// and its printed title.
inline constexpr const char* TITULOIMP = "Listado de vorsals por fecha";
inline constexpr const char* kListingDialog = "W_Imp1";

// Shows the dialog and returns once it has been released.
void VSLLIS(Program& p);

// Writes every pending change, gives up every record lock and closes every
// work area.
void CLOSETABLES(Program& p);

}  // namespace dz
