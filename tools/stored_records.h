// Reads every record of a table file in record-number order, handing each
// one over as field values decoded from its stored bytes.
#pragma once

#include <functional>
#include <string_view>

#include "platform/tables/dbf_table.h"
#include "platform/tables/index_order.h"

namespace dz::tools {

// One stored record seen through its table's fields.
class StoredRecord : public tables::RecordSource {
 public:
  explicit StoredRecord(const tables::DbfTable& table) : table_(table) {}
  void point_at(std::string_view bytes) { bytes_ = bytes; }
  bool deleted() const { return !bytes_.empty() && bytes_[0] == tables::kDeletedMark; }
  Value field_value(size_t field) const override;

 private:
  const tables::DbfTable& table_;
  std::string_view bytes_;
};

// Visits records 1 .. record_count() of the table, deleted ones included.
// Returns the number of records visited (fewer when the file is short).
uint32_t for_each_stored_record(const tables::DbfTable& table,
                                const std::function<void(uint32_t recno, const StoredRecord& record)>& visit);

}  // namespace dz::tools
