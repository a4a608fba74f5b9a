// Packing read from an article's description, and weights written in a text.
//
// A description may hold at character 29 a box mark: a lower-case "x" (the
// box holds n units) or a "/" (the quantity is multiplied by n), where n is
// the run of digits ending at character 28. The mark counts only when it is
// the last of its kind in the text.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/value.h"

namespace dz {

// Mode 1 (and below): the quantity converted by the mark, 0 without one;
// mode 2: n; mode 3: 2 when character 29 is "/", else 1; above 3: an empty Value.
Value CAJA_UNI(std::string_view description, double quantity, int mode = 1);
// The conversion of mode 1 in `width` characters: no decimals when whole, two
// otherwise, blanks when 0.
std::string CAJA_MIL(std::string_view description, double quantity, int width);
// The sum of the terms after ".KILOS=", ".METROS=" or ".LITROS="
// (".KILOS=2,5+1" gives 3.5); 0 for any other text.
double KILOS(std::string_view text);

}  // namespace dz
