// Matching of property and control names: case ignored.
#pragma once

#include <string_view>

namespace dz::window {

bool same_name(std::string_view a, std::string_view b);

}  // namespace dz::window
