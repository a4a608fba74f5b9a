// The edits of the line grid: the drop-at-save toggle of the selected row
// and the checks the grid runs around each in-place edit of a row's cells.
//
// Each check is given the row (from 1), the column and a value: the cell's
// current value before editing, the value entered after editing (the cell
// still holds the old one then). A check before editing answers whether the
// editor opens; a check after editing whether the value is stored.
#pragma once

#include "common/program.h"
#include "platform/base/value.h"

namespace dz {

// "Eilminar linea": toggles the selected row's drop-at-save mark.
void VSLDAT_LINELIMINAR(Program& p);

// Before editing "Codigo": the article is chosen through the look-up, never
// typed, so the editor never opens.
bool VSLDAT_BUSART1(Program& p, int row, int column, const Value& code);

// After editing "Concepto", "Cajas", "Unidad", "Importe" and "Coste".
bool VSLDAT_NOMART(Program& p, int row, int column, const Value& description);
bool VSLDAT_CAJAS1(Program& p, int row, int column, const Value& boxes);
bool VSLDAT_CAJAS2(Program& p, int row, int column, const Value& units);
bool VSLDAT_IMPORTE(Program& p, int row, int column, const Value& price);
bool VSLDAT_COSTE(Program& p, int row, int column, const Value& cost);

}  // namespace dz
