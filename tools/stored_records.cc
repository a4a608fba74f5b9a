#include "tools/stored_records.h"

#include <algorithm>
#include <string>

#include "platform/tables/field_codec.h"

namespace dz::tools {

Value StoredRecord::field_value(size_t field) const {
  const tables::FieldDef& def = table_.schema()[field];
  return tables::decode_field(def, bytes_.substr(table_.field_offset(field), size_t(def.width)));
}

uint32_t for_each_stored_record(const tables::DbfTable& table,
                                const std::function<void(uint32_t recno, const StoredRecord& record)>& visit) {
  constexpr uint32_t kBlock = 4096;
  const uint32_t count = table.record_count();
  const size_t length = table.record_length();
  std::string block(size_t(kBlock) * length, '\0');
  StoredRecord record(table);
  uint32_t recno = 1;
  while (recno <= count) {
    const uint32_t wanted = std::min(kBlock, count - recno + 1);
    const uint32_t got = table.read_records(recno, wanted, block.data());
    for (uint32_t i = 0; i < got; ++i, ++recno) {
      record.point_at(std::string_view(block).substr(i * length, length));
      visit(recno, record);
    }
    if (got < wanted) break;
  }
  return recno - 1;
}

}  // namespace dz::tools
