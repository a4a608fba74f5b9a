// How an order is named on screen and on paper: its number's digits ("-" in
// front when negative, no blanks), "-", then its series as stored: 123-A.
#pragma once

#include <string>
#include <string_view>

namespace dz {

std::string order_label(double number, std::string_view series);

}  // namespace dz
