/*
 * Builds and runs what look-up windows have in common, in two halves: define_lookup_window creates
 * the form, the caller adds controls to the reference it gets back, and show_lookup_window
 * completes and runs it. The search box's name is one constant here, so search_text finds the
 * control that add_search_box made.
 */
#include "common/lookup_window.h"

#include <string>

#include "common/icons.h"
#include "common/window_centre.h"
#include "common/window_colour.h"

namespace dz {

namespace {

constexpr std::string_view kSearchBox = "T_BuscarNom";

}  // namespace

window::Form& define_lookup_window(window::Kit& kit, std::string_view name, std::string_view title,
                                   int width, int height, std::string_view colour) {
  window::Form& form = kit.define_window(std::string(name), window::WindowKind::Modal);
  form.set_title(title);
  form.set_place({0, 0, width, height});
  form.set_frame({.resizable = false, .minimize_box = false, .maximize_box = false});
  form.set_back_color(window_colour(colour));
  return form;
}

void show_lookup_window(window::Kit& kit, window::Form& form, window::Control& focus) {
  form.end_definition();
  focus.set_focus();
  // Centring has to come before activate, which does not return until the window is closed.
  VENTANACENTRAR(kit, form.name(), "");
  form.activate();
}

window::TextBox& add_search_box(window::Form& form, const window::Rect& place, window::Handler on_change) {
  window::TextBox& search = form.add_text(std::string(kSearchBox), place);
  search.set_max_length(30);
  search.on_change(std::move(on_change));
  return search;
}

// Looks the box up by name, so add_search_box must have run on this form first.
const std::string& search_text(const window::Form& form) { return form.text(kSearchBox).value(); }

window::Button& add_locate_button(window::Form& form, const Settings& settings, const window::Rect& place,
                                  std::string_view caption, window::Handler action) {
  window::Button& locate =
      form.add_picture_button("Bt_Localizar", place, caption, ICOBUS(settings, "buscar"));
  locate.on_action(std::move(action));
  return locate;
}

}  // namespace dz
