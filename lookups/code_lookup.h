// The code look-up: the modal window `WinBRcod1` listing the codes of one
// group of the code table (sellers, zones ... carriers, chosen by a keyword),
// through which a caller chooses one.
//
// The list holds the group's codes in name order, with the caller's current
// code selected (or the last row when the group lacks it), and shows code,
// name and telephone. The search box moves the selection as the user types
// to the first name at or after the text; "Localizar" finds the next row
// whose name holds the text. A click on a header sorts the rows by that
// column; the context menu copies the selected row or the whole list. A
// double-click on the list picks the selected row: its code goes into the
// caller's key control, which must exist, and its name into the caller's
// text control when the caller's form has one of that name. Closing the
// window writes nothing. The table is only read; it stays open afterwards, in
// name order.
#pragma once

#include <string_view>

#include "common/program.h"

namespace dz {

// Opens the look-up on the keyword's group and returns once it is closed.
// While the look-up is open (or being filled) a second call does nothing.
void BR_COD1(Program& p, std::string_view keyword, double current_code,
             std::string_view caller_form, std::string_view key_control,
             std::string_view text_control = "");

// Fills the list with the codes of the group held by the hidden box T_Grupo,
// in name order, and selects the row of `current_code` (the last such row),
// else the last row.
void BR_COD1_LLENAR(Program& p, double current_code);

// The search box changed: from row 1 for a single character, else from the
// selected row, the first row whose upper-cased name sorts at or after the
// upper-cased text becomes the selection. Nothing found: the selection
// stays; no message either way.
void BR_COD1_BUSCAR(Program& p);

// "Localizar": the next row after the selected one, wrapping once round the
// list, whose upper-cased name holds the upper-cased text. None: a stop box.
// A text of blanks does nothing.
void BR_COD1_LOCALIZAR(Program& p);

// The pick: the caller's controls written from the selected row (code 0 and
// an empty name with no row selected), the window closed.
void BR_COD1_TERMINAR(Program& p, std::string_view caller_form, std::string_view key_control,
                      std::string_view text_control = "");

}  // namespace dz
