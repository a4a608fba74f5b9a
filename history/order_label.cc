/*
 * Joins number and series into the label the order browser later splits.
 */
#include "history/order_label.h"

#include "common/number_format.h"

namespace dz {

std::string order_label(double number, std::string_view series) {
  return plain_text(number, 0) + "-" + std::string(series);
}

}  // namespace dz
