// The program's colours as the window kit takes them.
#pragma once

#include <string_view>

#include "common/colours.h"
#include "platform/window/color.h"

namespace dz {

inline window::Color window_colour(Rgb c) { return window::rgb(c.red, c.green, c.blue); }

// A named colour (MICOLOR).
inline window::Color window_colour(std::string_view name) { return window_colour(MICOLOR(name)); }

}  // namespace dz
