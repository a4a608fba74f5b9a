// CLIENTES: the customers. Order 1 by code, order 2 by upper-cased name.
#pragma once

#include "data/table_def.h"

namespace dz::data {

const TableDef& clientes_table();

}  // namespace dz::data
