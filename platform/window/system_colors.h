// The 29 system colours (indices 0 to 28) as a desktop without a system
// colour table shows them: the classic light scheme.
#pragma once

#include "platform/window/color.h"

namespace dz::window {

// Black for an index outside 0 to 28.
Color default_system_color(int index);

}  // namespace dz::window
