// Placing a window in the middle of the screen, or of a parent window's
// size, before it is shown.
#pragma once

#include <string_view>

#include "platform/window/kit.h"

namespace dz {

// Moves `window` so that it stands centred on a rectangle of the size of
// `parent` (its outer width and height) placed at the screen's top-left
// corner, or on the whole primary screen when `parent` is not a defined
// form. A window larger than that rectangle goes to 0 on that axis. Does
// nothing when `window` is not a defined form.
void VENTANACENTRAR(window::Kit& kit, std::string_view window, std::string_view parent);

}  // namespace dz
