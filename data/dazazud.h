// DAZAZUD: the orders, one record per order line. Order 1 files the lines
// under the 8-character order key: series letter, "0" for a negative
// number or "1" otherwise, and the number right-aligned in 6 characters.
#pragma once

#include "data/table_def.h"

namespace dz::data {

const TableDef& dazazud_table();

}  // namespace dz::data
