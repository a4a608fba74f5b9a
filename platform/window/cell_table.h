// Cells kept row after row in one array, the same number to every row, so
// that a grid of many rows holds them without an allocation per row. Rows
// are numbered from 1, cells within a row from 0; the table does not count
// its rows (with no cell to a row it could not), its owner does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace dz::window {

template <typename Cell>
class CellTable {
 public:
  size_t width() const { return width_; }
  Cell& at(int row, size_t cell) { return cells_[start(row) + cell]; }
  const Cell& at(int row, size_t cell) const { return cells_[start(row) + cell]; }

  void reserve(int rows) { cells_.reserve(size_t(rows) * width_); }
  void add_row() { cells_.resize(cells_.size() + width_); }
  void erase_row(int row) {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(start(row));
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(width_));
  }
  void clear() { cells_.clear(); }

  // One more cell, empty, at the end of each of the `rows` rows.
  void add_cell_to_rows(int rows) {
    std::vector<Cell> wider(size_t(rows) * (width_ + 1));
    for (int row = 1; row <= rows; ++row)
      std::move(row_begin(row), row_begin(row) + static_cast<std::ptrdiff_t>(width_),
                wider.begin() + static_cast<std::ptrdiff_t>(size_t(row - 1) * (width_ + 1)));
    cells_ = std::move(wider);
    ++width_;
  }

 private:
  size_t start(int row) const { return size_t(row - 1) * width_; }
  typename std::vector<Cell>::iterator row_begin(int row) {
    return cells_.begin() + static_cast<std::ptrdiff_t>(start(row));
  }

  size_t width_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace dz::window
