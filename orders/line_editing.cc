// The grid's edit checks as the grid needs them to run; the row arithmetic
// and the article choice come with the line-editing work.
#include "orders/line_editing.h"

namespace dz {

void VSLDAT_LINELIMINAR(Program&) {}

bool VSLDAT_BUSART1(Program&, int, int, const Value&) { return false; }
bool VSLDAT_NOMART(Program&, int, int, const Value&) { return true; }
bool VSLDAT_CAJAS1(Program&, int, int, const Value&) { return true; }
bool VSLDAT_CAJAS2(Program&, int, int, const Value&) { return true; }
bool VSLDAT_IMPORTE(Program&, int, int, const Value&) { return true; }
bool VSLDAT_COSTE(Program&, int, int, const Value&) { return true; }

}  // namespace dz
