// Saving the order the form shows: "Guardar".
#pragma once

#include "common/program.h"

namespace dz {

void VSLDAT_GUARDAR(Program& p);

}  // namespace dz
