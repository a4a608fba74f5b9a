// The two modes of the order form and its clearing.
//
// View mode shows a stored order (or an empty form): the clerk picks the
// order by series and number, prints it, starts a new one or asks to change
// it. Edit mode opens the header, the grid and the percentages for changes
// until the order is saved or the changes cancelled. The mode is nothing but
// which controls are enabled and which boxes are read-only.
#pragma once

#include <string_view>

#include "common/program.h"
#include "platform/window/controls.h"

namespace dz {

// Edit mode when `edit`, view mode otherwise; asking for the mode the form
// is in leaves it as it is.
void VSLDAT_MODIF(Program& p, bool edit);

// Clears the form: number 0, the series kept ("A" when blank), today's
// dates, class "Normal" with both percentages 0, every other value empty or
// 0, no rows. A mode beginning with "NUEVO" enters edit mode first.
void VSLDAT_NUEVO(Program& p, std::string_view mode);

// Sets a numeric box so that it shows the digits of `number` (a box set to
// 0 shows "0", not an empty text).
void show_number(window::NumericBox& box, long number);

}  // namespace dz
