// The about box of "Acerca de": the program's name, its authors, the
// compiler that built it, the window kit and the operating system.
#pragma once

#include <string>

#include "common/program.h"

namespace dz {

// One information box titled "Acerca de".
void VERDATOSPROG(Program& p);

// Its seven lines, joined by CR LF.
std::string about_text(Program& p);

}  // namespace dz
