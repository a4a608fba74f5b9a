/*
 * Halves the space left over on each axis; only the parent's size is used, its own position is not
 * added.
 */
#include "common/window_centre.h"

namespace dz {

namespace {

// 1024 - 650 leaves 374, so the offset is 187; a negative room gives 0.
int centred(int reference, int size) {
  const int room = reference - size;
  return room > 0 ? room / 2 : 0;
}

}  // namespace

void VENTANACENTRAR(window::Kit& kit, std::string_view window, std::string_view parent) {
  if (!kit.exists(window)) return;
  window::Size reference = kit.desktop_size();
  if (kit.exists(parent)) {
    const window::Form& outer = kit.form(parent);
    reference = {outer.width(), outer.height()};
  }
  window::Form& form = kit.form(window);
  form.set_col(centred(reference.width, form.width()));
  form.set_row(centred(reference.height, form.height()));
}

}  // namespace dz
