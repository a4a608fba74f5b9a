#include "platform/window/property_names.h"

#include "platform/base/text.h"

namespace dz::window {

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper_char(a[i]) != upper_char(b[i])) return false;
  return true;
}

}  // namespace dz::window
