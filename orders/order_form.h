// The order form WinVslDat, the program's main window: the order header,
// the line grid, the footer of amounts and two rows of buttons, every
// control with its place, size, initial value and handlers.
//
// Defined once at start-up; every control is enabled and writable until the
// form is put in a mode (form_modes.h).
#pragma once

#include "common/program.h"
#include "platform/window/form.h"

namespace dz {

inline constexpr const char* kOrderForm = "WinVslDat";

// Defines the form and all its controls, in tab order, and leaves it being
// defined (not shown). `about_box` is the action of "Acerca de".
window::Form& define_order_form(Program& p, window::Handler about_box);

// The order form of a running program.
inline window::Form& order_form(Program& p) { return p.kit.form(kOrderForm); }

}  // namespace dz
