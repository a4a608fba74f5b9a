// The frame every look-up window shares: modal, of a fixed size with caption
// and close box, on a named background colour, opened centred on the desktop
// with the focus on one of its controls; and the two controls every look-up
// searches with, the search box and the "Localizar" button.
#pragma once

#include <string>
#include <string_view>

#include "common/settings.h"
#include "platform/window/kit.h"

namespace dz {

// Defines the window at 0, 0; the caller adds its controls.
window::Form& define_lookup_window(window::Kit& kit, std::string_view name, std::string_view title,
                                   int width, int height, std::string_view colour);

// Ends the definition, puts the focus on `focus`, centres the window and
// shows it; returns once it is closed.
void show_lookup_window(window::Kit& kit, window::Form& form, window::Control& focus);

// The search box `T_BuscarNom`, taking 30 characters; `on_change` runs as
// the user types.
window::TextBox& add_search_box(window::Form& form, const window::Rect& place, window::Handler on_change);
// What the look-up's search box holds.
const std::string& search_text(const window::Form& form);

// The picture button `Bt_Localizar` with the search picture.
window::Button& add_locate_button(window::Form& form, const Settings& settings, const window::Rect& place,
                                  std::string_view caption, window::Handler action);

}  // namespace dz
