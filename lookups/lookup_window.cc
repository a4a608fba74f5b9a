/*
 * Builds a look-up window in two steps, between which the caller adds its controls and handlers to
 * the returned form.
 */
#include "lookups/lookup_window.h"

#include <string>

#include "common/window_centre.h"
#include "common/window_colour.h"

namespace dz {

window::Form& define_lookup_window(window::Kit& kit, std::string_view name, std::string_view title,
                                   int width, int height, std::string_view colour) {
  window::Form& form = kit.define_window(std::string(name), window::WindowKind::Modal);
  form.set_title(title);
  // Only the size matters here, as the window is centred just before it is shown.
  form.set_place({0, 0, width, height});
  form.set_frame({.resizable = false, .minimize_box = false, .maximize_box = false});
  form.set_back_color(window_colour(colour));
  return form;
}

void show_lookup_window(window::Kit& kit, window::Form& form, window::Control& focus) {
  form.end_definition();
  focus.set_focus();
  VENTANACENTRAR(kit, form.name(), "");
  // Blocks until the window is closed, so focus and position must be settled before it.
  form.activate();
}

}  // namespace dz
