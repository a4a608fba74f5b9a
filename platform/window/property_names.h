// Generic access by property name: matching of property and control names
// (case ignored), and the properties forms and controls share, the place's
// Row, Col, Width and Height and colours as numbers.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/value.h"
#include "platform/window/color.h"
#include "platform/window/control.h"

namespace dz::window {

bool same_name(std::string_view a, std::string_view b);

// The named part of the place (Row, Col, Width or Height); nothing for
// another name.
std::optional<int> place_property(const Rect& place, std::string_view name);
// The place with the named part set to the value's whole number; nothing
// for another name.
std::optional<Rect> with_place_property(Rect place, std::string_view name, const Value& value);

// A colour as a number; no value for no colour.
Value colour_value(std::optional<Color> colour);

}  // namespace dz::window
