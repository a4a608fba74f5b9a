// Actions on a grid of any window, addressed by the window's name, the
// grid's name and an action keyword: its context menu, copying the selected
// row or every row to the clipboard, sorting by a column, and duplicating,
// removing or adding a row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/kit.h"

namespace dz {

// The action keyword, case ignored, is recognised by the word it begins
// with:
//   "MENU"            builds the grid's context menu from `options`
//                     ("DUPLICAR", "ELIMINAR", "COPREGPP", "COPTABPP", or
//                     "TODO" for all four), in place of any earlier one;
//   "NUEVO"           a blank row at the end;
//   "DUPLICAR"        a copy of the selected row at the end;
//   "ELIMINAR"        removes the selected row;
//   "COPIARREGISTRO"  the selected row's text to the clipboard, no line end;
//   "COPIARTABLA"     every row's text, each followed by CR LF;
//   "ORDENAR"         sorts the rows by cell `column` and selects the old row
//                     again.
// Every action but "MENU" stops with a message when the grid has no rows or
// none is selected, and asks before it changes anything. A window or grid
// that does not exist: nothing happens.
void MENU_GRID(window::Kit& kit, std::string_view window, std::string_view grid,
               std::string_view action, int column = 0,
               const std::vector<std::string>& options = {"TODO"});

}  // namespace dz
