// The family's four shared tables, in a fixed order: DAZAZUD, CLIENTES,
// ARTICULO, CODIGOS.
#pragma once

#include <vector>

#include "data/table_def.h"

namespace dz::data {

const std::vector<const TableDef*>& family_tables();

}  // namespace dz::data
