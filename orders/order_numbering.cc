#include "orders/order_numbering.h"

#include <string>

#include "platform/base/text.h"

namespace dz {

namespace {

// The character the collation sorts after every other.
char last_in_collation() {
  unsigned last = 0;
  for (unsigned c = 1; c < 256; ++c)
    if (collation_weight(static_cast<unsigned char>(c)) > collation_weight(static_cast<unsigned char>(last)))
      last = c;
  return static_cast<char>(last);
}

// A key above every key of the series: its letter, then characters that sort
// after the sign character ("0" or "1") of every key of the series. Keys of
// other series differ in their first character, so that none falls between
// the series' highest key and this bound.
std::string bound_above(std::string_view series) {
  return std::string(series.substr(0, 1)) + std::string(7, last_in_collation());
}

}  // namespace

long next_order_number(tables::Area& orders, std::string_view series) {
  if (orders.record_count() == 0) return 1;
  orders.seek(Value(bound_above(series)), /*soft=*/true);
  orders.skip(-1);
  if (orders.eof() || orders.bof() || orders.text_view("SERVSL") != series) return 1;
  const double highest = orders.number("NVSL");
  return highest > 0 ? static_cast<long>(highest) + 1 : 1;
}

}  // namespace dz
