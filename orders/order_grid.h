// The line grid GR_Vorsal of the order form: its twelve columns (what each
// shows and which refuse the in-place editor), its colour rules and its
// context menu; and the row of a new line.
//
// Columns are numbered from 1 in the order below; dragging a header moves
// only the order in which they are shown.
#pragma once

#include "common/program.h"
#include "platform/window/form.h"

namespace dz {

namespace line_column {
inline constexpr int kOffer = 1;        // "Oferta": originating offer number
inline constexpr int kCode = 2;         // "Codigo": article code, "+" for a free line
inline constexpr int kDescription = 3;  // "Concepto"
inline constexpr int kBoxes = 4;        // "Cajas"
inline constexpr int kUnits = 5;        // "Unidad": units ordered
inline constexpr int kPending = 6;      // "Pend.servir": units ordered minus delivered
inline constexpr int kPrice = 7;        // "Importe": unit price
inline constexpr int kTotal = 8;        // "Total": units x price, 2 decimals
inline constexpr int kCost = 9;         // "Coste": unit cost (hidden)
inline constexpr int kLine = 10;        // "VslLin": stored line number, 0 when new (hidden)
inline constexpr int kDrop = 11;        // "Eliminar": 1 keep, 2 leave out at save (hidden)
inline constexpr int kOfferLine = 12;   // "OfeLin": originating offer line (hidden)
inline constexpr int kCount = 12;
}  // namespace line_column

// The drop-at-save marks of column kDrop.
inline constexpr int kKeepLine = 1;
inline constexpr int kDropLine = 2;

// Defines GR_Vorsal on the order form with its columns, checks, colour rules
// and context menu.
void define_line_grid(Program& p, window::Form& form);

// A free line: code "+", empty description, zeros, kept at save.
window::Row new_line_row();

}  // namespace dz
