// A grid's rows put in a new order, the row selected before found and
// selected again.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/window/kit.h"

namespace dz {

// Sorts the rows of `grid` by the text `key_of` makes once for each row
// (given its number, it reads the cells it needs), in the order `compare`
// (<0, 0, >0) gives; rows of equal keys keep theirs. The wait window
// "Ordenando la tabla por " and the header of `column` shows meanwhile.
// Afterwards the first row whose text (as it reaches the clipboard) starts
// the text the selected row had is selected, else row 1, and the grid is
// drawn again.
void sort_grid_rows(window::Kit& kit, window::Grid& grid, int column,
                    const std::function<std::string(int row)>& key_of,
                    const std::function<int(std::string_view, std::string_view)>& compare);

// The same for keys that are numbers, smaller first.
void sort_grid_rows_by_number(window::Kit& kit, window::Grid& grid, int column,
                              const std::function<double(int row)>& number_of);

// The same for keys sorted byte by byte (a byte of lower value first, a
// text before the longer ones it starts).
void sort_grid_rows_by_text(window::Kit& kit, window::Grid& grid, int column,
                            const std::function<std::string(int row)>& key_of);

}  // namespace dz
