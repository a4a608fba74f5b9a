/*
 * Reads the table in blocks into one reused buffer and passes the records to the visitor, with the
 * record number running on across blocks.
 */
#include "tools/stored_records.h"

#include <algorithm>
#include <string>

namespace dz::tools {

uint32_t for_each_stored_record(const tables::DbfTable& table,
                                const std::function<void(uint32_t recno, const StoredRecord& record)>& visit) {
  constexpr uint32_t kBlock = 4096;
  const uint32_t count = table.record_count();
  const size_t length = table.record_length();
  std::string block(size_t(kBlock) * length, '\0');
  uint32_t recno = 1;
  while (recno <= count) {
    // For 5000 records the first read asks for 4096 and the second for 5000 - 4097 + 1 = 904.
    const uint32_t wanted = std::min(kBlock, count - recno + 1);
    const uint32_t got = table.read_records(recno, wanted, block.data());
    for (uint32_t i = 0; i < got; ++i, ++recno)
      visit(recno, StoredRecord(table, std::string_view(block).substr(i * length, length)));
    if (got < wanted) break;
  }
  return recno - 1;
}

}  // namespace dz::tools
