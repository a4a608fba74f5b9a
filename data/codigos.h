// CODIGOS: the business's code lists, one group per kind of code (0
// sellers ... 7 carriers). Order 1 by the numeric key group x 1000 + code,
// order 2 by upper-cased name.
#pragma once

#include "data/table_def.h"

namespace dz::data {

const TableDef& codigos_table();

// Groups of the code table.
inline constexpr int kSellerGroup = 0;
inline constexpr int kCarrierGroup = 7;

// The order by group and code, and its key for `code` of `group`.
inline constexpr int kCodeKeyOrder = 1;
inline double code_key(int group, double code) { return group * 1000.0 + code; }

}  // namespace dz::data
