/*
 * Applies colours through the window kit: one function locks or unlocks a control and recolours it
 * to match, one splits a system colour into red, green and blue, and one shows a modal window with
 * a swatch per system colour. The last two both ask the kit's system_color by index, so a number
 * in a swatch's caption can be given to COLORSYS.
 */
#include "common/kit_colours.h"

#include <string>
#include <vector>

#include "common/window_colour.h"

namespace dz {

void MICOLOR_ENABLED(window::Kit& kit, bool enabled, std::string_view form, std::string_view control) {
  window::Control& box = kit.form(form).control(control);
  box.set("ReadOnly", Value(!enabled));
  box.set("BackColor", Value(double(window_colour(enabled ? "BLANCO" : "GRISCLARO"))));
}

Rgb COLORSYS(window::Kit& kit, const Value& name_or_index) {
  const window::Color c = kit.system_color(system_colour_index(name_or_index));
  return {window::red_of(c), window::green_of(c), window::blue_of(c)};
}

void VERCOLORSYS(window::Kit& kit) {
  const auto& names = system_colour_names();
  std::vector<window::Color> colours;
  for (size_t index = 0; index < names.size(); ++index) colours.push_back(kit.system_color(int(index)));

  window::Form& form = kit.define_window("ColorSys", window::WindowKind::Modal);
  form.set_title("Colores del sistema");
  form.set_place({0, 50, 400, 650});
  form.set_frame({.resizable = false, .minimize_box = false, .maximize_box = false});
  // Control names count from 1 but captions show the index from 0: the second row is Textb2 at y
  // 30, captioned "1-" and the name.
  for (size_t n = 1; n <= names.size(); ++n) {
    const int row = int(n - 1) * 20 + 10;
    form.add_text("Textb" + std::to_string(n), {10, row, 150, 20}).set_back_color(colours[n - 1]);
    window::Label& caption =
        form.add_label("Label" + std::to_string(n), {170, row, 0, 20}, std::to_string(n - 1) + "-" + std::string(names[n - 1]));
    caption.set_auto_size(true);
    caption.set_transparent(true);
  }
  form.activate();
}

}  // namespace dz
