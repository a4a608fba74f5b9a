// The order form's own small handlers: the VAT class combo, "Añadir linea",
// "Forma pago", "Vendedor", "Cancelar" and "Salir".
#pragma once

#include "common/program.h"

namespace dz {

// C_TipIva changed: the VAT and surcharge percentages of the new class from
// the rate file. The footer amounts follow at the next recomputation.
void vat_class_changed(Program& p);

// A free line appended at the end of the grid, in either mode; the
// selection stays where it was.
void add_order_line(Program& p);

// The payment-terms dialog on the order's code; it fills T_FPagoN and T_FPagoC.
void choose_payment_terms(Program& p);

// "Vendedor": the seller look-up on the seller shown; it fills T_CodVen and
// T_NomVen and leaves the commission as it is.
void choose_seller(Program& p);

// "Cancelar": the order named by the series and number shown again as
// stored (or the form cleared when it is not stored), then view mode.
void cancel_changes(Program& p);

// "Salir": releasing the order form ends the program.
void leave_program(Program& p);

}  // namespace dz
