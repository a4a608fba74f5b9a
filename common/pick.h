// How a look-up window hands its choice back to the window that opened it:
// through the Value of controls that the caller names on its own form. A
// text box takes the text without its trailing blanks, a numeric box the
// number.
#pragma once

#include <string_view>

#include "platform/base/value.h"
#include "platform/window/kit.h"

namespace dz {

// Writes a control the caller must name; an absent one is a fatal kit error.
void write_pick(window::Kit& kit, std::string_view form, std::string_view control,
                const Value& value);
// Writes the control only when the caller's form has one of that name, so
// that an empty or unknown name means the value is not wanted.
void write_optional_pick(window::Kit& kit, std::string_view form, std::string_view control,
                         const Value& value);

}  // namespace dz
