#include "common/grid_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

// The rows' order when most of them have keys of their own: their numbers
// sorted by key, the row numbers settling ties.
std::vector<int> order_by_own_keys(const std::vector<std::string>& keys) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 1);
  std::sort(order.begin(), order.end(), [&keys](int a, int b) {
    const int c = keys[size_t(a - 1)].compare(keys[size_t(b - 1)]);
    return c < 0 || (c == 0 && a < b);
  });
  return order;
}

// The rows' order when many share a key (a name and a date): each distinct
// key is sorted once, and the rows, in their order, are dealt out by their
// key's rank.
std::vector<int> order_by_shared_keys(const std::vector<std::string>& keys) {
  std::unordered_map<std::string_view, uint32_t> slot_of;  // distinct key -> slot in distinct
  std::vector<std::string_view> distinct;
  std::vector<uint32_t> slot_of_row;
  slot_of_row.reserve(keys.size());
  for (const std::string& key : keys) {
    auto [at, added] = slot_of.try_emplace(key, uint32_t(distinct.size()));
    if (added) distinct.push_back(key);
    slot_of_row.push_back(at->second);
  }
  std::vector<uint32_t> by_key(distinct.size());
  std::iota(by_key.begin(), by_key.end(), 0u);
  std::sort(by_key.begin(), by_key.end(), [&distinct](uint32_t a, uint32_t b) { return distinct[a] < distinct[b]; });
  std::vector<uint32_t> rank(distinct.size());
  for (size_t i = 0; i < by_key.size(); ++i) rank[by_key[i]] = uint32_t(i);
  // Counting places per rank keeps rows of one key in their order.
  std::vector<uint32_t> start(distinct.size() + 1, 0);
  for (uint32_t slot : slot_of_row) ++start[rank[slot] + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> order(slot_of_row.size());
  for (size_t r = 0; r < slot_of_row.size(); ++r) order[start[rank[slot_of_row[r]]]++] = int(r + 1);
  return order;
}

// Whether the first rows (a few thousand at most) have more distinct keys
// than half their count: the whole list then likely has keys of its own.
bool mostly_own_keys(const std::vector<std::string>& keys) {
  const size_t sample = std::min<size_t>(keys.size(), 4096);
  const std::unordered_set<std::string_view> seen(keys.begin(), keys.begin() + std::ptrdiff_t(sample));
  return seen.size() * 2 > sample;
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

// Each row's key made once; sorted either way, rows of equal keys keep their
// order.
void sort_grid_rows_by_text(window::Kit& kit, window::Grid& grid, int column,
                            const std::function<std::string(int row)>& key_of) {
  sort_with(kit, grid, column, [&] {
    std::vector<std::string> keys;
    keys.reserve(size_t(grid.row_count()));
    for (int r = 1; r <= grid.row_count(); ++r) keys.push_back(key_of(r));
    return mostly_own_keys(keys) ? order_by_own_keys(keys) : order_by_shared_keys(keys);
  });
}

}  // namespace dz
