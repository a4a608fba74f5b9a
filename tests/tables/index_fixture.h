// Helpers for index tests, beside the table tests' fresh folder: records
// held in memory and an index's entries as a model of them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/tables/field_def.h"
#include "platform/tables/index_order.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {

class Row : public RecordSource {
 public:
  explicit Row(std::vector<Value> values) : values_(std::move(values)) {}
  Value field_value(size_t i) const override { return i < values_.size() ? values_[i] : Value(); }

 private:
  std::vector<Value> values_;
};

// Hands rows[i] over as record i + 1.
inline ForEachRecord rows_of(const std::vector<Row>& rows) {
  return [&rows](const RecordVisitor& visit) {
    for (size_t i = 0; i < rows.size(); ++i) visit(static_cast<uint32_t>(i + 1), rows[i]);
  };
}

// Entries ordered as the index orders them.
struct ModelLess {
  const IndexOrder* order;
  bool operator()(const IndexEntry& a, const IndexEntry& b) const {
    int c = order->compare(a.key, b.key, false);
    return c != 0 ? c < 0 : a.recno < b.recno;
  }
};
using Model = std::set<IndexEntry, ModelLess>;

// Every entry of the order, walking forward from the first.
inline std::vector<IndexEntry> all_entries(IndexOrder& order) {
  std::vector<IndexEntry> out;
  for (auto e = order.first(); e; e = order.next(*e)) out.push_back(*e);
  return out;
}

}  // namespace dz::tables
