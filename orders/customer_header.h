// The order header from the order's customer: the "Cliente" button, which
// lets the clerk pick the customer and takes the customer's commercial terms
// into the header, and the "Datos cliente" button, which opens the customer
// card. Neither touches the order's lines or the footer amounts.
#pragma once

#include "common/program.h"

namespace dz {

// "Cliente": the customer look-up on the code shown, then, for the customer
// whose code T_CodCli holds afterwards (picked, or kept when the look-up was
// closed without a choice), the VAT class and rates, discount, seller with
// name and commission, carrier, carriage class, payment terms with their
// text, payment days and an empty contact. A code without a customer
// changes nothing and shows nothing.
void VSLDAT_CONSULCLI(Program& p);

// "Datos cliente": the customer card on the code shown.
void VSLDAT_DATOSCLI(Program& p);

}  // namespace dz
