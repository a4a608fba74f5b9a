// The order browser: the modal window `WinBRvsl1` listing every stored order,
// one row per order, through which the order form picks one to load.
//
// A row shows the order as 123-A, its date, customer code and name, its net
// amount (each line's units by price rounded to the working year's money
// decimals, summed, less the order's discount) and how far it has been
// served. The rows are read from the order lines in key order once per
// opening, each customer code sought once (again after the windows may have
// changed the customers); the list does not follow later changes of the
// tables, which are only read and stay open afterwards.
//
// The caller's order is selected (else the last row). A click on the header
// of "Vorsal", "Codigo" or "Cliente" sorts by series and number, by
// customer code and date, or by name and date; the other headers sort
// through the grid menu, which also copies rows. The search box moves to
// the first name at or after the text; "Localizar" finds the next name that
// holds it. A double-click picks the selected order: series and number go
// into the caller's two controls, which must exist. Closing the window
// writes nothing.
#pragma once

#include <string_view>

#include "common/program.h"

namespace dz {

// Opens the browser with the caller's order selected and returns once it is
// closed. While it is open (or being filled) a second call does nothing;
// when the user gives up opening a table, no window is shown.
void BR_VSL1(Program& p, std::string_view series, long number, std::string_view caller_form,
             std::string_view series_control, std::string_view number_control);

// Fills the list and selects the row of the caller's order, whose series is
// compared exactly (case and blanks count), else the last row. False when the
// user gave up opening a table.
bool BR_VSL1_LLENAR(Program& p, std::string_view series, long number);

// Sorts the rows by column 1, 3 or 4 and selects the old row again (row 1
// when it was none).
void BR_VSL1_ORDENAR(Program& p, int column);

// The search box changed: from row 1 for a single character, else from the
// selected row, the first row whose upper-cased name sorts at or after the
// upper-cased text becomes the selection. No message either way.
void BR_VSL1_BUSCAR(Program& p);

// "Localizar": the next row after the selected one, wrapping once round the
// list, whose upper-cased name holds the upper-cased text. None: a stop box.
void BR_VSL1_LOCALIZAR(Program& p);

// The pick: the selected row's series and number into the caller's controls
// (an empty series and 0 with no row selected), the window closed.
void BR_VSL1_TERMINAR(Program& p, std::string_view caller_form, std::string_view series_control,
                      std::string_view number_control);

}  // namespace dz
