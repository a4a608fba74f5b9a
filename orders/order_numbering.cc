#include "orders/order_numbering.h"

#include <string>

#include "common/order_key.h"
#include "platform/base/text.h"

namespace dz {

long next_order_number(tables::Area& orders, std::string_view series) {
  if (orders.record_count() == 0) return 1;
  // Back from the key just above every key of the series, over the keys of
  // other series sorted in between, to the series' highest key; keys below
  // the lowest key the series can have end the search.
  const std::string lowest_key = std::string(series.substr(0, 1)) + "0";
  orders.seek(LETSER(series, 0, 2), /*soft=*/true);
  for (orders.skip(-1); !orders.eof() && !orders.bof(); orders.skip(-1)) {
    const std::string_view line_series = orders.text_view("SERVSL");
    const double number = orders.number("NVSL");
    if (starts_with(line_series, series)) return number > 0 ? static_cast<long>(number) + 1 : 1;
    if (collate(LETSER(line_series, number).text(), lowest_key) < 0) return 1;
  }
  return 1;
}

}  // namespace dz
