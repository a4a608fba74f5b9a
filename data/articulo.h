// ARTICULO: the articles. Order 1 by code (30 characters), order 2 by
// description as stored.
#pragma once

#include "data/table_def.h"

namespace dz::data {

const TableDef& articulo_table();

}  // namespace dz::data
