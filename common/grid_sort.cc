#include "common/grid_sort.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "common/row_text.h"
#include "common/wait_window.h"
#include "platform/base/text.h"

namespace dz {

void sort_grid_rows(window::Kit& kit, window::Grid& grid, int column,
                    const std::function<GridSortKey(const window::Row&)>& key_of,
                    const std::function<bool(const GridSortKey&, const GridSortKey&)>& before) {
  PONERESPERA(kit, "Ordenando la tabla por " + grid.column(column).header);
  const std::string kept = grid.value() == 0 ? "" : TEXTOARRAY(grid_row(grid, grid.value()));

  // The rows move as they are: their cells are neither read back nor made
  // again.
  std::vector<GridSortKey> keys;
  keys.reserve(size_t(grid.row_count()));
  for (int r = 1; r <= grid.row_count(); ++r) keys.push_back(key_of(grid.item(r)));
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return before(keys[size_t(a - 1)], keys[size_t(b - 1)]); });
  grid.reorder_rows(order);

  int found = 0;
  for (int r = 1; r <= grid.row_count() && found == 0; ++r)
    if (starts_with(kept, TEXTOARRAY(grid_row(grid, r)))) found = r;
  grid.set_value(found != 0 ? found : 1);
  grid.refresh();
  QUITARESPERA(kit);
}

}  // namespace dz
