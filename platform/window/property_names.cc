/*
 * Compares names without regard to case and reads or changes one part of a rectangle by its name.
 * An unknown name gives nullopt, which a caller can tell apart from a part that is 0.
 */
#include "platform/window/property_names.h"

#include "platform/base/text.h"

namespace dz::window {

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper_char(a[i]) != upper_char(b[i])) return false;
  return true;
}

std::optional<int> place_property(const Rect& place, std::string_view name) {
  if (same_name(name, "Row")) return place.row;
  if (same_name(name, "Col")) return place.col;
  if (same_name(name, "Width")) return place.width;
  if (same_name(name, "Height")) return place.height;
  return std::nullopt;
}

// Works on its own copy of the place, so the caller's rectangle stays as it was. A fraction is cut
// off: 12.7 sets 12.
std::optional<Rect> with_place_property(Rect place, std::string_view name, const Value& value) {
  int* part = same_name(name, "Row")      ? &place.row
              : same_name(name, "Col")    ? &place.col
              : same_name(name, "Width")  ? &place.width
              : same_name(name, "Height") ? &place.height
                                          : nullptr;
  if (!part) return std::nullopt;
  *part = static_cast<int>(value.number());
  return place;
}

Value colour_value(std::optional<Color> colour) {
  return colour ? Value(static_cast<double>(*colour)) : Value();
}

}  // namespace dz::window
