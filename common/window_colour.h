// A named colour of the program as the window kit takes it.
#pragma once

#include <string_view>

#include "common/colours.h"
#include "platform/window/color.h"

namespace dz {

inline window::Color window_colour(std::string_view name) {
  const Rgb c = MICOLOR(name);
  return window::rgb(c.red, c.green, c.blue);
}

}  // namespace dz
