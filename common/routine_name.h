// The name of the routine that made a call, as the program shows it in its
// messages: upper case, without return type, namespaces, class or arguments
// ("VSLDAT_ACTUALIZAR"). A lambda answers for the routine that holds it.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace dz {

std::string routine_name(std::string_view function_name);
inline std::string routine_name(const std::source_location& where) {
  return routine_name(where.function_name());
}

}  // namespace dz
