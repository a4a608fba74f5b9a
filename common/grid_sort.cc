#include "common/grid_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "common/row_text.h"
#include "common/wait_window.h"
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

// The first eight bytes of a text as one number that orders as they do
// (zeros past its end).
uint64_t leading_bytes(const std::string& text) {
  uint64_t value = 0;
  for (size_t i = 0; i < 8; ++i)
    value = value << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return value;
}

}  // namespace

void sort_grid_rows(window::Kit& kit, window::Grid& grid, int column,
                    const std::function<GridSortKey(int row)>& key_of,
                    const std::function<bool(const GridSortKey&, const GridSortKey&)>& before) {
  sort_with(kit, grid, column, [&] {
    std::vector<GridSortKey> keys;
    keys.reserve(size_t(grid.row_count()));
    for (int r = 1; r <= grid.row_count(); ++r) keys.push_back(key_of(r));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(keys[size_t(a - 1)], keys[size_t(b - 1)]); });
    return order;
  });
}

// Most comparisons are settled by the keys' first bytes, held next to the
// row numbers; only equal ones read the texts.
void sort_grid_rows_by_text(window::Kit& kit, window::Grid& grid, int column,
                            const std::function<std::string(int row)>& key_of) {
  sort_with(kit, grid, column, [&] {
    struct Entry {
      uint64_t lead;
      int row;
    };
    std::vector<std::string> keys;
    std::vector<Entry> entries;
    keys.reserve(size_t(grid.row_count()));
    entries.reserve(size_t(grid.row_count()));
    for (int r = 1; r <= grid.row_count(); ++r) {
      keys.push_back(key_of(r));
      entries.push_back({leading_bytes(keys.back()), r});
    }
    std::stable_sort(entries.begin(), entries.end(), [&keys](const Entry& a, const Entry& b) {
      if (a.lead != b.lead) return a.lead < b.lead;
      return keys[size_t(a.row - 1)] < keys[size_t(b.row - 1)];
    });
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) order.push_back(entry.row);
    return order;
  });
}

}  // namespace dz
