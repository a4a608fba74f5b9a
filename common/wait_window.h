// The busy window shown with the hourglass while a long operation runs,
// and the message window that shows a text for some seconds and closes by
// itself.
//
// Both are modal: while one is shown the program's other windows take no
// input. Neither has a close box.
#pragma once

#include <string_view>

#include "platform/window/kit.h"

namespace dz {

// Shows the busy window `WinEspera2` with the text (leading and trailing
// blanks removed) and the hourglass, lets it paint, and returns at once:
// the caller's work runs while it is shown. While it is already shown, only
// its text changes.
void PONERESPERA(window::Kit& kit, std::string_view text);
// Restores the arrow and closes the busy window (nothing to close: only the
// arrow).
void QUITARESPERA(window::Kit& kit);

// Shows the message window `WinEspera1` with the text for `seconds` (0 takes
// 3) in half-second steps on the kit's clock, ⌊seconds / 0.5⌋ + 1 of them,
// none for a negative value, and returns once it has closed.
void MSGESPERA(window::Kit& kit, std::string_view text, double seconds = 0);

}  // namespace dz
