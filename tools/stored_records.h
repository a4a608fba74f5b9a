// Reads every record of a table file in record-number order, handing each
// one over as field values decoded from its stored bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tables/dbf_table.h"

namespace dz::tools {

// One stored record seen through its table's fields, with its deletion mark.
class StoredRecord : public tables::StoredRecord {
 public:
  StoredRecord(const tables::DbfTable& table, std::string_view bytes)
      : tables::StoredRecord(table, bytes), deleted_(!bytes.empty() && bytes[0] == tables::kDeletedMark) {}
  bool deleted() const { return deleted_; }

 private:
  bool deleted_;
};

// Visits records 1 .. record_count() of the table, deleted ones included.
// Returns the number of records visited (fewer when the file is short).
uint32_t for_each_stored_record(const tables::DbfTable& table,
                                const std::function<void(uint32_t recno, const StoredRecord& record)>& visit);

}  // namespace dz::tools
