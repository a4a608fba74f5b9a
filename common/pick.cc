/*
 * Hands a chosen value to a control on another form; the optional write asks the kit first, then
 * goes through the required one.
 */
#include "common/pick.h"

namespace dz {

void write_pick(window::Kit& kit, std::string_view form, std::string_view control,
                const Value& value) {
  kit.form(form).control(control).set_generic_value(value);
}

void write_optional_pick(window::Kit& kit, std::string_view form, std::string_view control,
                         const Value& value) {
  if (kit.exists(form, control)) write_pick(kit, form, control, value);
}

}  // namespace dz
