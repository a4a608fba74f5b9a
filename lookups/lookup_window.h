// The frame every look-up window shares: modal, of a fixed size with caption
// and close box, on a named background colour, opened centred on the desktop
// with the focus on one of its controls.
#pragma once

#include <string_view>

#include "platform/window/kit.h"

namespace dz {

// Defines the window at 0, 0; the caller adds its controls.
window::Form& define_lookup_window(window::Kit& kit, std::string_view name, std::string_view title,
                                   int width, int height, std::string_view colour);

// Ends the definition, puts the focus on `focus`, centres the window and
// shows it; returns once it is closed.
void show_lookup_window(window::Kit& kit, window::Form& form, window::Control& focus);

}  // namespace dz
