// Which order a line record of the order table belongs to, named as the
// table stores it.
//
// The series box takes any text, but SERVSL holds only as many characters
// as its width: a longer series is cut the way the table engine cuts any
// text it stores. Numbering, loading, locking, deleting and printing all
// name the order by the series so cut, so that the order a clerk sees is
// the order a save writes ("QR" 1 is the order Q 1).
#pragma once

#include <string>
#include <string_view>

#include "platform/tables/area.h"

namespace dz {

struct OrderId {
  std::string series;  // as SERVSL stores it: cut to the field's width, blank padded
  long number = 0;
};

// The order of a series text and a number in `orders`, the order table.
OrderId stored_order(const tables::Area& orders, std::string_view series_text, long number);

// Seeks the order's first line (in the order table's key order); false, at
// the end of the table, when the order has none.
bool seek_order(tables::Area& orders, const OrderId& order);

// Whether the current record is a line of the order: not at the end, not
// marked deleted, its series and number the order's.
bool is_line_of(const tables::Area& orders, const OrderId& order);

}  // namespace dz
