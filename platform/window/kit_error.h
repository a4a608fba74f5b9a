// The fatal kit error: a form or control that does not exist was addressed,
// a name was defined twice, or a property does not fit the control. It goes
// the way of every run-time error (see error_handler.h).
#pragma once

#include <stdexcept>
#include <string>

namespace dz::window {

class KitError : public std::runtime_error {
 public:
  explicit KitError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace dz::window
