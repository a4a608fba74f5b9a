/*
 * Copies all rows out with their keys, sorts the copies, then empties and refills the grid,
 * recognising the old selection by its text because row numbers change.
 */
#include "common/grid_sort.h"

#include <algorithm>
#include <vector>

#include "common/row_text.h"
#include "common/wait_window.h"
#include "platform/base/text.h"

namespace dz {

void sort_grid_rows(window::Kit& kit, window::Grid& grid, int column,
                    const std::function<GridSortKey(const window::Row&)>& key_of,
                    const std::function<bool(const GridSortKey&, const GridSortKey&)>& before) {
  PONERESPERA(kit, "Ordenando la tabla por " + grid.column(column).header);
  // Must be taken before the rows are deleted.
  const std::string kept = grid.value() == 0 ? "" : TEXTOARRAY(grid_row(grid, grid.value()));

  struct Keyed {
    GridSortKey key;
    window::Row row;
  };
  std::vector<Keyed> rows;
  for (int r = 1; r <= grid.row_count(); ++r) {
    window::Row row = grid.item(r);
    // Braced initialisers are evaluated left to right, so the key is made before the row is moved
    // away.
    rows.push_back({key_of(row), std::move(row)});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [&before](const Keyed& a, const Keyed& b) { return before(a.key, b.key); });

  grid.delete_all_rows();
  int found = 0;
  for (const Keyed& keyed : rows) {
    grid.add_row(keyed.row);
    // Of several rows with matching text, the first in the new order is selected.
    if (found == 0 && starts_with(kept, TEXTOARRAY(grid_row(grid, grid.row_count()))))
      found = grid.row_count();
  }
  grid.set_value(found != 0 ? found : 1);
  grid.refresh();
  QUITARESPERA(kit);
}

}  // namespace dz
