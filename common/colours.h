// The program's colours: red, green and blue triples, the 32 colours the
// windows name in Spanish, and the names and indices of the 29 system colours.
#pragma once

#include <array>
#include <string_view>

#include "platform/base/value.h"

namespace dz {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The named colour, case ignored ("azulclaro" is 200, 200, 255); any name
// beginning with "TURQUESA" is turquoise; an unknown name gives white.
Rgb MICOLOR(std::string_view name);

// "COLOR_SCROLLBAR" ... "COLOR_GRADIENTINACTIVECAPTION"; a name's position is
// its system colour index.
const std::array<std::string_view, 29>& system_colour_names();
// The system colour index a COLORSYS argument stands for: a name, upper case,
// with or without "COLOR_" in front (-1 when unknown), or the index itself;
// anything else, also no argument, is index 0.
int system_colour_index(const Value& name_or_index);

}  // namespace dz
