#include "orders/order_id.h"

#include "common/order_key.h"
#include "orders/stored_text.h"

namespace dz {

OrderId stored_order(const tables::Area& orders, std::string_view series_text, long number) {
  return {stored_text(orders, "SERVSL", series_text), number};
}

bool seek_order(tables::Area& orders, const OrderId& order) {
  return orders.seek(LETSER(order.series, static_cast<double>(order.number)));
}

bool is_line_of(const tables::Area& orders, const OrderId& order) {
  return !orders.eof() && !orders.deleted() && orders.text_view("SERVSL") == order.series &&
         orders.number("NVSL") == order.number;
}

}  // namespace dz
