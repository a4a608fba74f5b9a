#include "history/order_label.h"

#include <cmath>

#include "common/number_format.h"

namespace dz {

std::string order_label(double number, std::string_view series) {
  // Order numbers are whole: their digits come straight from the integer
  // (the browser names one per row); anything else is written as a number.
  constexpr double kWholeBelow = 1e15;
  std::string label = std::trunc(number) == number && std::fabs(number) < kWholeBelow
                          ? std::to_string(static_cast<long long>(number))
                          : plain_text(number, 0);
  label += '-';
  label += series;
  return label;
}

}  // namespace dz
