// Colours through the window kit: the switch of a text control between editable and read-only with its
// background, the system colours and the window that shows them all.
#pragma once

#include <string_view>

#include "common/colours.h"
#include "platform/base/value.h"
#include "platform/window/kit.h"

namespace dz {

// Editable with a white background, or read-only with a light grey one.
void MICOLOR_ENABLED(window::Kit& kit, bool enabled, std::string_view form, std::string_view control);

// The system colour of a name ("WINDOW", "COLOR_WINDOW") or an index (5);
// no argument is index 0, an unknown name or index black. On this desktop the
// colours are the kit's system palette.
Rgb COLORSYS(window::Kit& kit, const Value& name_or_index = Value());

// Shows the window ColorSys, one swatch and caption per system colour, and
// returns when the user closes it.
void VERCOLORSYS(window::Kit& kit);

}  // namespace dz
