// The number a new order of a series takes.
#pragma once

#include <string_view>

#include "platform/tables/area.h"

namespace dz {

// The highest number an order key can hold.
inline constexpr long kHighestOrderNumber = 999999;

// One above the highest number of the series stored in `orders` (the order
// table in its key order), 1 for the first order of a series, for a series
// whose numbers are all 0 or below, and for an empty table. `series` is the
// series as the table stores it (see order_id.h). Lines marked deleted do
// not count. Any character may be a series: its highest key is found below
// a bound that the collation sorts above every key of the series and below
// every key of the series that sort after it. The caller holds the table's
// numbering lock from this reading until the order's first line is stored,
// so that two workstations never take the same number.
long next_order_number(tables::Area& orders, std::string_view series);

}  // namespace dz
