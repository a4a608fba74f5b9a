// The option box: a modal question with one button per option, an
// optional picture, a default option and an optional time limit.
#pragma once

#include <string>
#include <vector>

#include "platform/window/kit.h"

namespace dz {

// What MSGOPTIONS takes besides its options; a member left as it is stands
// for the argument left out.
struct OptionBoxArgs {
  std::string message = "Seleccione una opci\xF3n...";
  std::string title = "PELIGRO!";
  std::string picture_file;        // a bitmap shown left of the message; none when empty
  int default_option = 1;          // its button has the focus; outside the options: 1
  double seconds = 0;              // after this time the default option is chosen; <= 0: never
};

// Shows the box `_Options` and waits until a button, Esc, the close box or
// the time limit closes it. The captions are trimmed in the caller's list.
// Returns the position (from 1) of the first option whose caption begins with
// the choice: the option chosen, or 1 after Esc or the close box, which
// choose nothing. An empty list shows nothing and gives 0.
int MSGOPTIONS(window::Kit& kit, std::vector<std::string>& options, const OptionBoxArgs& args = {});

}  // namespace dz
