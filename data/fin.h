// FIN: the order-line listing's temporary extract, with the fields of
// DAZAZUD and one order by order date.
#pragma once

#include "data/table_def.h"

namespace dz::data {

const TableDef& fin_table();

}  // namespace dz::data
