#include "common/grid_sort.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/row_text.h"
#include "common/wait_window.h"
#include "platform/base/order_by_key.h"
#include "platform/base/text.h"

namespace dz {

namespace {

// The wait window while `sorted` gives the rows' new order (row numbers from
// 1), then the rows moved and the old row found and selected again.
void sort_with(window::Kit& kit, window::Grid& grid, int column, const std::function<std::vector<int>()>& sorted) {
  PONERESPERA(kit, "Ordenando la tabla por " + grid.column(column).header);
  const int kept_row = grid.value();
  const std::string kept = kept_row == 0 ? "" : TEXTOARRAY(grid_row(grid, kept_row));

  // The rows move as they are: their cells are neither read back nor made
  // again.
  const std::vector<int> order = sorted();
  grid.reorder_rows(order);

  // The old row itself gives the kept text, so no row after its new place
  // is looked at; before it, a row's text is written whole only when its
  // first cell's text (and the TAB after it) starts the kept text.
  const auto moved_to = std::find(order.begin(), order.end(), kept_row);
  const int last = moved_to == order.end() ? grid.row_count() : int(moved_to - order.begin()) + 1;
  const bool one_column = grid.column_count() <= 1;
  const auto first_cell_leads = [&kept](const std::string& cell) {
    return kept.size() > cell.size() && kept[cell.size()] == '\t' && starts_with(kept, cell);
  };
  int found = 0;
  for (int r = 1; r <= last && found == 0; ++r) {
    if (r == last && moved_to != order.end()) found = r;
    else if ((one_column || first_cell_leads(row_cell_text(grid, r, 1))) &&
             starts_with(kept, TEXTOARRAY(grid_row(grid, r))))
      found = r;
  }
  grid.set_value(found != 0 ? found : 1);
  grid.refresh();
  QUITARESPERA(kit);
}

// The row numbers (from 1) in the order of the keys `key_of` makes once for
// each row, by `compare`; rows of equal keys keep their order.
template <typename Compare>
std::vector<int> rows_by_text_key(const window::Grid& grid, const std::function<std::string(int row)>& key_of,
                                  const Compare& compare) {
  std::vector<std::string> keys;
  keys.reserve(size_t(grid.row_count()));
  for (int r = 1; r <= grid.row_count(); ++r) keys.push_back(key_of(r));
  const std::vector<uint32_t> by_key =
      order_by_key(keys.size(), [&keys](uint32_t i) { return std::string_view(keys[i]); }, compare);
  std::vector<int> rows;
  rows.reserve(by_key.size());
  for (uint32_t i : by_key) rows.push_back(int(i) + 1);
  return rows;
}

}  // namespace

void sort_grid_rows(window::Kit& kit, window::Grid& grid, int column,
                    const std::function<std::string(int row)>& key_of,
                    const std::function<int(std::string_view, std::string_view)>& compare) {
  sort_with(kit, grid, column, [&] { return rows_by_text_key(grid, key_of, compare); });
}

// Each row's number beside it: the row numbers settle ties, so rows of
// equal keys keep their order.
void sort_grid_rows_by_number(window::Kit& kit, window::Grid& grid, int column,
                              const std::function<double(int row)>& number_of) {
  sort_with(kit, grid, column, [&] {
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(size_t(grid.row_count()));
    for (int r = 1; r <= grid.row_count(); ++r) keyed.emplace_back(number_of(r), r);
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& [number, row] : keyed) order.push_back(row);
    return order;
  });
}

void sort_grid_rows_by_text(window::Kit& kit, window::Grid& grid, int column,
                            const std::function<std::string(int row)>& key_of) {
  sort_with(kit, grid, column, [&] {
    return rows_by_text_key(grid, key_of, [](std::string_view a, std::string_view b) { return a.compare(b); });
  });
}

}  // namespace dz
