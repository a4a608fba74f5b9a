// Loading the order named by the form's series (T_SVsl, as the order table
// stores it: order_id.h) and number (T_NVsl): the header from its first
// line, the customer's name, the seller's name and commission from the
// tables that hold them, one grid row per stored line, then the footer. An order that is not stored clears the form instead.
//
// When the user gives up opening one of the tables, the load ends and the
// form stays as it was. The form's mode does not change.
#pragma once

#include "common/program.h"

namespace dz {

void VSLDAT_ACTUALIZAR(Program& p);

}  // namespace dz
