// The search box and "Localizar" on a look-up's grid, by the text of one of
// its columns.
//
// Both compare upper-cased texts, do nothing for a text of blanks, process
// pending window messages once per row visited and, when the grid's window
// is closed meanwhile, end touching nothing more.
#pragma once

#include <string>

#include "platform/window/kit.h"

namespace dz {

// From row 1 for a single character, else from the selected row, the first
// row whose text in `column` sorts at or after `text` becomes the
// selection. Nothing found: the selection stays; no message either way.
void search_grid_rows(window::Kit& kit, window::Grid& list, int column, const std::string& text);

// The next row after the selected one, wrapping once round the list, whose
// text in `column` holds `text`. None: the stop box "No se ha localizado
// ningun registro".
void locate_grid_row(window::Kit& kit, window::Grid& list, int column, const std::string& text);

}  // namespace dz
