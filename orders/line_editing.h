// The edits of the line grid: the drop-at-save toggle of the selected row
// and the checks the grid runs around each in-place edit of a row's cells.
//
// Each check is given the row (from 1), the column and a value: the cell's
// current value before editing, the value entered after editing (the cell
// still holds the old one then). A check before editing answers whether the
// editor opens; a check after editing whether the value is stored.
//
// Every edit keeps the row's boxes, pending units and line total in step
// and the two running sums of the footer, T_Suma (line totals) and
// T_SumCoste (units x unit cost), equal to the shares of the rows not
// marked to be left out; then the footer is recomputed. A value entered is
// taken as the cell will hold it, rounded to its column's decimals. Units
// minus pending units, the units already delivered, never change here.
#pragma once

#include "common/program.h"
#include "platform/base/value.h"

namespace dz {

// "Eilminar linea": toggles the selected row's drop-at-save mark, taking its
// share out of the sums or putting it back at its value now. A line with
// deliveries cannot be marked ("error" box); no selection does nothing.
void VSLDAT_LINELIMINAR(Program& p);

// Before editing "Codigo": the article is chosen in the article look-up
// (opened on the row's code, or for a new last line on the code of the line
// above), never typed, so the editor never opens. The row takes the
// article's description, price and cost, or is emptied for a free-line
// code beginning with "+"; an article removed meanwhile brings "Articulo no
// dado de alta" and changes nothing, as does closing the look-up.
bool VSLDAT_BUSART1(Program& p, int row, int column, const Value& code);

// After editing "Concepto": a description with a units-per-box mark sets
// the boxes from the units; one over 30 characters brings a warning and is
// kept all the same.
bool VSLDAT_NOMART(Program& p, int row, int column, const Value& description);
// After editing "Cajas": units from the boxes by the description's
// units-per-box number (0 without a mark).
bool VSLDAT_CAJAS1(Program& p, int row, int column, const Value& boxes);
// After editing "Unidad": boxes from the units by the description's mark.
bool VSLDAT_CAJAS2(Program& p, int row, int column, const Value& units);
// After editing "Importe" and "Coste": the line total, or the line cost.
bool VSLDAT_IMPORTE(Program& p, int row, int column, const Value& price);
bool VSLDAT_COSTE(Program& p, int row, int column, const Value& cost);

}  // namespace dz
