// The text of one grid row: its cells' texts with a TAB between two cells,
// as rows reach the clipboard and as a sort finds its old row again.
#pragma once

#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/window/grid.h"

namespace dz {

// One cell of a row: its value and what the row text needs of how the cell
// showed it.
struct RowCell {
  Value value;
  int decimals = 0;            // a number: the decimal digits its cell showed
  bool list_position = false;  // a number that is an entry's position in a list
};
using RowCells = std::vector<RowCell>;

// Row `row` of a grid read back from its cells, each with its column's way
// of showing it.
RowCells grid_row(const window::Grid& grid, int row);

// A cell's text by its value: a text unchanged; a number as its digits,
// "-" in front when negative and "." with its decimals when the cell showed
// some; a list position right-aligned in 10 characters; a date dd-mm-yyyy;
// a logical "Si" or "No"; no value nothing. An empty row gives "".
std::string TEXTOARRAY(const RowCells& row);

// What one cell gives the text of its row, as TEXTOARRAY writes it.
std::string row_cell_text(const window::Grid& grid, int row, int column);

}  // namespace dz
