// Keeps the current work area across a look-up in another table.
//
// The work area current when a guard is made is made current again when the
// guard ends. It is found again by its alias, as an opening in between may
// close and reopen work areas; when no area of that alias is open any more
// (or none was current), no area is current afterwards.
#pragma once

#include <string>

#include "platform/tables/session.h"

namespace dz {

class CurrentAreaGuard {
 public:
  explicit CurrentAreaGuard(tables::Session& tables);
  ~CurrentAreaGuard();
  CurrentAreaGuard(const CurrentAreaGuard&) = delete;
  CurrentAreaGuard& operator=(const CurrentAreaGuard&) = delete;

 private:
  tables::Session& tables_;
  std::string alias_;  // "" when none was current
};

}  // namespace dz
